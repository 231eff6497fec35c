#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweener.h"

namespace fl {

class Object;
class Transform;

// The calls game code makes: each starts a tween in the current engine's TweenSystem and returns its
// handle. Transform tweens target the transform's game object, so Kill(transform) stops them and they die
// with it. Angles are degrees; durations seconds.
class Tweens {
  public:
    static constexpr int kVibrato = 10;
    static constexpr float kRandomness = 90.0f;

    // Position, world and local, whole or one axis.
    static TweenHandle Move(Transform& t, const glm::vec3& to, float duration);
    static TweenHandle MoveX(Transform& t, float to, float duration);
    static TweenHandle MoveY(Transform& t, float to, float duration);
    static TweenHandle MoveZ(Transform& t, float to, float duration);
    static TweenHandle LocalMove(Transform& t, const glm::vec3& to, float duration);
    static TweenHandle LocalMoveX(Transform& t, float to, float duration);
    static TweenHandle LocalMoveY(Transform& t, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& t, float to, float duration);

    // Rotation to Euler angles (see RotateMode) or to a quaternion (always the short way).
    static TweenHandle Rotate(Transform& t, const glm::vec3& degrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& t, const glm::vec3& degrees, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle RotateQuaternion(Transform& t, const glm::quat& to, float duration);
    static TweenHandle LocalRotateQuaternion(Transform& t, const glm::quat& to, float duration);

    // Local scale.
    static TweenHandle Scale(Transform& t, const glm::vec3& to, float duration);
    static TweenHandle Scale(Transform& t, float uniform, float duration);
    static TweenHandle ScaleX(Transform& t, float to, float duration);
    static TweenHandle ScaleY(Transform& t, float to, float duration);
    static TweenHandle ScaleZ(Transform& t, float to, float duration);

    // Hops to `to` in `jumps` equal jumps `power` high; snapping rounds the position to whole units.
    static TweenHandle Jump(Transform& t, const glm::vec3& to, float power, int jumps, float duration,
                            bool snapping = false);
    static TweenHandle LocalJump(Transform& t, const glm::vec3& to, float power, int jumps, float duration,
                                 bool snapping = false);

    // Punches and shakes of local position, local rotation and local scale; each ends where it began.
    static TweenHandle PunchPosition(Transform& t, const glm::vec3& punch, float duration,
                                     int vibrato = kVibrato, float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform& t, const glm::vec3& degrees, float duration,
                                     int vibrato = kVibrato, float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform& t, const glm::vec3& punch, float duration,
                                  int vibrato = kVibrato, float elasticity = 1.0f);
    static TweenHandle ShakePosition(Transform& t, float duration, const glm::vec3& strength,
                                     int vibrato = kVibrato, float randomness = kRandomness,
                                     bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& t, float duration, const glm::vec3& strength,
                                     int vibrato = kVibrato, float randomness = kRandomness,
                                     bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& t, float duration, const glm::vec3& strength,
                                  int vibrato = kVibrato, float randomness = kRandomness,
                                  bool fadeOut = true);

    // Any value through a getter and a setter: float, vec2, vec3 or vec4 (colours are RGBA vec4).
    template <class T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(const T&)>> setter, T to, float duration) {
        if (!CheckAccess(getter != nullptr, setter != nullptr, "To")) return {};
        return Start(std::make_unique<Tweener<T>>(std::move(getter), std::move(setter), to, duration));
    }
    template <class T>
    static TweenHandle Jump(std::type_identity_t<std::function<T()>> getter,
                            std::type_identity_t<std::function<void(const T&)>> setter, T to, float power,
                            int jumps, float duration, bool snapping = false) {
        if (!CheckAccess(getter != nullptr, setter != nullptr, "Jump")) return {};
        auto t = Tweener<T>::Jump(std::move(getter), std::move(setter), to, power, jumps, duration);
        t->SetSnapping(snapping);
        return Start(std::move(t));
    }
    template <class T>
    static TweenHandle Punch(std::type_identity_t<std::function<T()>> getter,
                             std::type_identity_t<std::function<void(const T&)>> setter,
                             const glm::vec3& punch, float duration, int vibrato = kVibrato,
                             float elasticity = 1.0f) {
        if (!CheckAccess(getter != nullptr, setter != nullptr, "Punch")) return {};
        return Start(
            Tweener<T>::Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity));
    }
    template <class T>
    static TweenHandle Shake(std::type_identity_t<std::function<T()>> getter,
                             std::type_identity_t<std::function<void(const T&)>> setter, float duration,
                             const glm::vec3& strength, int vibrato = kVibrato,
                             float randomness = kRandomness, bool fadeOut = true) {
        if (!CheckAccess(getter != nullptr, setter != nullptr, "Shake")) return {};
        return Start(Tweener<T>::Shake(std::move(getter), std::move(setter), strength, duration, vibrato,
                                       randomness, fadeOut));
    }
    static TweenHandle Color(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                             const glm::vec4& to, float duration);
    // The alpha of a colour alone, or a plain alpha value (a canvas group's).
    static TweenHandle FadeColor(std::function<glm::vec4()> getter,
                                 std::function<void(const glm::vec4&)> setter, float alpha, float duration);
    static TweenHandle Fade(std::function<float()> getter, std::function<void(const float&)> setter,
                            float alpha, float duration);

    // Calls fn after `seconds` of game time, or of real time with ignoreTimeScale.
    static TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false);
    static Sequence CreateSequence();

    // By target (an object, or a transform's object) or id; not the tweens inside sequences.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static int KillById(int64_t id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object& target);
    static bool IsTweening(const Object& target);
    static bool IsTweening(const Transform& target);

  private:
    static TweenHandle Start(std::unique_ptr<TweenBase> tween);
    static bool CheckAccess(bool hasGetter, bool hasSetter, const char* what);
};

}  // namespace fl
