/*
 * Computes the offsets of jumps, punches and shakes from progress between 0 and 1, without keeping
 * state. A shake takes two stages: ShakeSegments sizes it and ShakePoints draws its random points
 * once, then ShakeAt interpolates between them, so the same progress gives the same offset when
 * replayed. All three motions start and end at rest.
 */
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/Random.h"

namespace fl {

namespace {

constexpr int kMaxShakeSegments = 1000;

glm::vec3 RandomDirection(Random& random) {
    // Uniform on the sphere: a uniform height and a uniform angle around it.
    const float z = random.Range(-1.0f, 1.0f);
    const float a = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // Rounding could push 1 - z * z slightly below zero near the poles, and the square root would
    // then be NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    // The helper axis must not be nearly parallel to v, or the cross product would be close to
    // zero and could not be normalized. This expects v to have unit length.
    const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

// Each hop is a parabola with its peak at 1. With 2 jumps, t 0.25 gives s 0.5 and height 1, while
// t 0.5 is the landing between hops and gives 0.
float TweenShapes::JumpHeight(float t, int jumps) {
    const int n = std::max(1, jumps);
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n);
    const float s = x - std::floor(x);  // progress through the hop under way; a landing reads 0
    return 4.0f * s * (1.0f - s);
}

glm::vec3 TweenShapes::PunchOffset(const glm::vec3& punch, float t, int vibrato, float elasticity) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The count of half swings is odd, so the last swing goes along punch again: a vibrato of 2
    // gives 3 half swings, out, back and out. Elasticity scales just the backward ones, and 0
    // removes them.
    const float halfSwings = static_cast<float>(std::clamp(vibrato, 1, kMaxShakeSegments) * 2 - 1);
    float wave = std::sin(std::numbers::pi_v<float> * halfSwings * t);
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return punch * (wave * (1.0f - t));
}

int TweenShapes::ShakeSegments(float duration, int vibrato) {
    const float perSecond = static_cast<float>(std::max(1, vibrato));
    const float wanted = std::isfinite(duration) ? std::round(perSecond * std::max(0.0f, duration)) : 0.0f;
    // Clamped while still a float: a huge duration must not overflow the conversion.
    return static_cast<int>(std::clamp(wanted, 2.0f, static_cast<float>(kMaxShakeSegments)));
}

std::vector<glm::vec3> TweenShapes::ShakePoints(const glm::vec3& strength, int segments, float randomness,
                                                bool fadeOut, Random& random) {
    segments = std::clamp(segments, 2, kMaxShakeSegments);
    const float spread =
        glm::radians(std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f));
    std::vector<glm::vec3> points(static_cast<size_t>(segments) + 1, glm::vec3(0.0f));
    glm::vec3 direction = RandomDirection(random);
    for (int i = 1; i < segments; ++i) {
        // Back the other way, turned a little about a random axis across it.
        const glm::vec3 back = -direction;
        const glm::vec3 axis = glm::angleAxis(random.Range(0.0f, 2.0f * std::numbers::pi_v<float>), back) *
                               AnyPerpendicular(back);
        direction = glm::normalize(glm::angleAxis(random.Range(-spread, spread), axis) * back);
        // With 4 segments the inner points are scaled by 0.75, 0.5 and 0.25, so the shake fades
        // evenly towards its resting end.
        const float decay = fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        points[static_cast<size_t>(i)] = direction * strength * decay;
    }
    return points;  // the first and last stay at rest
}

glm::vec3 TweenShapes::ShakeAt(const std::vector<glm::vec3>& points, float t) {
    if (points.size() < 2) return glm::vec3(0.0f);
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    // At t 1 the index would land on the last point, which has no successor; capping it uses the
    // last pair with full weight on its end. With 5 points, t 0.625 gives x 2.5, halfway between
    // points 2 and 3.
    const size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
    return glm::mix(points[i], points[i + 1], x - static_cast<float>(i));
}

}  // namespace fl
