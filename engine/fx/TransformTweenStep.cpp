/*
 * Wraps a derived class's tween so that the target returns to its rest pose when the tween is cut
 * short. Play saves the pose only when no tween is running; Stop and a replay kill the tween and
 * put the saved pose back.
 */
#include "engine/fx/TransformTweenStep.h"

#include <cmath>

namespace fl {

void TransformTweenStep::Initialize(GameObject* owner) {
    // A target chosen with SetTarget wins, whichever call comes first.
    if (!targetSet_) target_ = owner;
}

void TransformTweenStep::Play(const EffectPlay& play) {
    GameObject* target = target_.Get();
    if (!target || !std::isfinite(play.intensity) || play.intensity <= 0.0f) return;
    Transform& t = target->transform();
    if (running_.IsActive()) {
        running_.Kill();
        // The pose is mid-jolt here, so it is reset from the saved one and not remembered; saving
        // it would let repeated hits shift the rest pose.
        Restore(t);
    } else {
        Remember(t);
    }
    running_ = Start(t, play.intensity);
}

void TransformTweenStep::Stop() {
    if (!running_.IsActive()) return;
    running_.Kill();
    if (GameObject* target = target_.Get()) Restore(target->transform());
}

void TransformTweenStep::Remember(const Transform& t) {
    switch (part_) {
        case TransformPart::Position:
            rest_ = t.LocalPosition();
            break;
        case TransformPart::Rotation:
            restRotation_ = t.LocalRotation();
            break;
        case TransformPart::Scale:
            rest_ = t.LocalScale();
            break;
    }
}

void TransformTweenStep::Restore(Transform& t) const {
    switch (part_) {
        case TransformPart::Position:
            t.SetLocalPosition(rest_);
            break;
        case TransformPart::Rotation:
            t.SetLocalRotation(restRotation_);
            break;
        case TransformPart::Scale:
            t.SetLocalScale(rest_);
            break;
    }
}

}  // namespace fl
