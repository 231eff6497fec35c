/*
 * Scales the punch vector by the intensity and starts the tween matching the transform part; the
 * base class handles replays and the rest pose.
 */
#include "engine/fx/PunchStep.h"

#include "engine/tween/Tweens.h"

namespace fl {

TweenHandle PunchStep::Start(Transform& t, float intensity) {
    const glm::vec3 punch = punch_ * intensity;
    switch (Part()) {
        case TransformPart::Position:
            return Tweens::PunchPosition(t, punch, duration_, vibrato_, elasticity_);
        case TransformPart::Rotation:
            return Tweens::PunchRotation(t, punch, duration_, vibrato_, elasticity_);
        case TransformPart::Scale:
            return Tweens::PunchScale(t, punch, duration_, vibrato_, elasticity_);
    }
    // Reached only if the part is none of the enumerators.
    return {};
}

}  // namespace fl
