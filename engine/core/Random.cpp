/*
 * Draws numbers from this object's generator, whose state advances with use, so results depend on
 * call order.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace fl {

Random& Random::Shared() {
    return Engine::Current().GetRandom();
}

int Random::Range(int minInclusive, int maxExclusive) {
    // The distribution needs min <= max; Range(0, 3) draws 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(gen_);
}

}  // namespace fl
