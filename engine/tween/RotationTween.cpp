/*
 * Animates a rotation by computing each frame from the start captured in Startup, not from the
 * previous frame, so errors do not pile up. The factories set the kind and its parameters, Startup
 * reads the object and derives what depends on its rotation at that moment, and Render picks the
 * formula by kind and writes the result. Read and Write share the local or world choice, and
 * tolerate an object that is gone.
 */
#include "engine/tween/RotationTween.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/TweenShapes.h"

namespace fl {

namespace {

glm::quat FromEuler(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

// Replaces bad components one by one, so a NaN in x leaves y and z as asked.
glm::vec3 Finite(const glm::vec3& v) {
    return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f,
            std::isfinite(v.z) ? v.z : 0.0f};
}

}  // namespace

RotationTween::RotationTween(GameObject& object, bool local, Kind kind, float duration)
    : TweenBase(duration), object_(&object), local_(local), kind_(kind) {
    SetTarget(&object);
}

std::unique_ptr<RotationTween> RotationTween::To(GameObject& object, bool local, const glm::quat& end,
                                                 float duration) {
    std::unique_ptr<RotationTween> t(new RotationTween(object, local, Kind::Quaternion, duration));
    const float len = glm::length(end);
    // An end of nearly zero or non-finite length cannot be normalised and becomes the identity.
    t->endRotation_ = std::isfinite(len) && len > 1e-6f ? end / len : glm::quat(1, 0, 0, 0);
    return t;
}

std::unique_ptr<RotationTween> RotationTween::ToEuler(GameObject& object, bool local,
                                                      const glm::vec3& degrees, float duration,
                                                      RotateMode mode) {
    const glm::vec3 d = Finite(degrees);
    if (mode == RotateMode::Fast) {
        auto t = To(object, local, FromEuler(d), duration);
        t->degrees_ = d;  // kept for a relative turn, which adds it to the start
        return t;
    }
    // Keeps the angles as numbers, because a quaternion cannot tell a 360 degree turn from none.
    std::unique_ptr<RotationTween> t(new RotationTween(object, local, Kind::Euler, duration));
    t->degrees_ = d;
    return t;
}

std::unique_ptr<RotationTween> RotationTween::Punch(GameObject& object, const glm::vec3& degrees,
                                                    float duration, int vibrato, float elasticity) {
    std::unique_ptr<RotationTween> t(new RotationTween(object, true, Kind::Punch, duration));
    t->degrees_ = Finite(degrees);
    t->count_ = vibrato;
    t->elasticity_ = elasticity;
    // A linear ease passes plain progress on to PunchOffset.
    t->SetEase(Ease::Linear);
    return t;
}

std::unique_ptr<RotationTween> RotationTween::Shake(GameObject& object, const glm::vec3& strength,
                                                    float duration, int vibrato, float randomness,
                                                    bool fadeOut) {
    std::unique_ptr<RotationTween> t(new RotationTween(object, true, Kind::Shake, duration));
    t->degrees_ = Finite(strength);
    // Stores the number of segments, not the vibrato itself; Startup builds the points from it.
    t->count_ = TweenShapes::ShakeSegments(duration, vibrato);
    t->randomness_ = randomness;
    t->fadeOut_ = fadeOut;
    t->SetEase(Ease::Linear);
    return t;
}

glm::quat RotationTween::Read() const {
    GameObject* o = object_.Get();
    if (!o) return glm::quat(1, 0, 0, 0);
    return local_ ? o->transform().LocalRotation() : o->transform().Rotation();
}

void RotationTween::Write(const glm::quat& q) const {
    GameObject* o = object_.Get();
    if (!o) return;
    if (local_) {
        o->transform().SetLocalRotation(q);
    } else {
        o->transform().SetRotation(q);
    }
}

void RotationTween::Startup() {
    start_ = Read();
    startEuler_ = glm::degrees(glm::eulerAngles(start_));
    // Multiplying on the left turns the start about the parent's axes, or the world's when not
    // local. In that case endRotation_ is not used.
    if (kind_ == Kind::Quaternion) end_ = Relative() ? FromEuler(degrees_) * start_ : endRotation_;
    // The random points are drawn once here, so all renders follow the same path.
    if (kind_ == Kind::Shake)
        points_ = TweenShapes::ShakePoints(degrees_, count_, randomness_, fadeOut_, Random::Shared());
}

void RotationTween::Render(int64_t loop, double position, bool) {
    const float e = Progress(loop, position);
    const auto turns = static_cast<float>(Increment(loop));
    glm::quat q = start_;
    switch (kind_) {
        case Kind::Quaternion: {
            q = glm::slerp(start_, end_, e);
            // Each increment adds one more start-to-end turn. From 0 to 90 degrees about one axis,
            // with turns = 2 and e = 0.5, slerp gives 45 and the extra turn 180, making 225.
            if (turns != 0.0f) {
                const glm::quat step = end_ * glm::inverse(start_);
                const float angle = glm::angle(step);
                // A step of almost no angle has no meaningful axis to turn about.
                if (angle > 1e-6f) q = glm::angleAxis(angle * turns, glm::axis(step)) * q;
            }
            break;
        }
        case Kind::Euler:
            if (Relative()) {
                // The angles are scaled before they become a quaternion, so 360 degrees at e =
                // 0.25 is a quarter turn.
                q = FromEuler(degrees_ * (e + turns)) * start_;
            } else {
                // From a start of 30 degrees about one axis, an end of 390 gives a change of 360,
                // a full turn.
                const glm::vec3 change = degrees_ - startEuler_;
                q = FromEuler(startEuler_ + change * (e + turns));
            }
            break;
        case Kind::Punch:
            // Multiplying on the right applies the offset about the object's own axes; a zero
            // offset leaves the start.
            q = start_ * FromEuler(TweenShapes::PunchOffset(degrees_, e, count_, elasticity_));
            break;
        case Kind::Shake:
            q = start_ * FromEuler(TweenShapes::ShakeAt(points_, e));
            break;
    }
    // Rounding in the products can pull the quaternion off unit length.
    Write(glm::normalize(q));
}

}  // namespace fl
