/*
 * Scales the shake strength by the intensity, leaving duration and vibrato alone, and starts the
 * tween matching the transform part; the base class handles replays.
 */
#include "engine/fx/ShakeStep.h"

#include "engine/tween/Tweens.h"

namespace fl {

TweenHandle ShakeStep::Start(Transform& t, float intensity) {
    const glm::vec3 strength = strength_ * intensity;
    switch (Part()) {
        case TransformPart::Position:
            return Tweens::ShakePosition(t, duration_, strength, vibrato_, randomness_, fadeOut_);
        case TransformPart::Rotation:
            return Tweens::ShakeRotation(t, duration_, strength, vibrato_, randomness_, fadeOut_);
        case TransformPart::Scale:
            return Tweens::ShakeScale(t, duration_, strength, vibrato_, randomness_, fadeOut_);
    }
    // Reached only if the part is none of the enumerators.
    return {};
}

}  // namespace fl
