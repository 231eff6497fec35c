/*
 * Builds tweens over transform properties, rotations and callers' own getters and setters, and
 * hands them to the current engine's TweenSystem, which then owns them. A position or scale call
 * picks a Property, and a helper wraps it in closures that hold a Ref to the game object, which
 * also becomes the tween's target. Starting goes through TweenSystem::Current, which creates the
 * system on first use; killing and asking go through Find, which does not.
 */
#include "engine/tween/Tweens.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DelayedCallTween.h"
#include "engine/tween/TweenSequence.h"

namespace fl {

namespace {

// One vector property of a transform, reached through its game object so that a dead object reads zero
// and is never written.
struct Property {
    // Plain function pointers, so a Property can be constexpr and is cheap to copy into each
    // closure. Only lambdas without captures convert to them.
    glm::vec3 (*get)(const Transform&);
    void (*set)(Transform&, const glm::vec3&);
};

constexpr Property kPosition{[](const Transform& t) { return t.Position(); },
                             [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }};
constexpr Property kLocalPosition{[](const Transform& t) { return t.LocalPosition(); },
                                  [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }};
constexpr Property kLocalScale{[](const Transform& t) { return t.LocalScale(); },
                               [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }};

// The closure outlives this call, so it holds a Ref and looks the object up on each read instead
// of keeping a reference to the transform.
std::function<glm::vec3()> Getter(GameObject& object, Property p) {
    return [ref = Ref<GameObject>(&object), p] {
        GameObject* o = ref.Get();
        return o ? p.get(o->transform()) : glm::vec3(0.0f);
    };
}

// Once the object is gone the write is simply skipped, so a late step does no harm.
std::function<void(const glm::vec3&)> Setter(GameObject& object, Property p) {
    return [ref = Ref<GameObject>(&object), p](const glm::vec3& v) {
        if (GameObject* o = ref.Get()) p.set(o->transform(), v);
    };
}

// The shared path of the whole-vector moves and scales. SetTarget has to come before the move into
// Add, which leaves `tween` empty.
TweenHandle Vector(Transform& t, Property p, const glm::vec3& to, float duration) {
    GameObject& o = t.gameObject();
    auto tween = std::make_unique<Tweener<glm::vec3>>(Getter(o, p), Setter(o, p), to, duration);
    tween->SetTarget(&o);
    return TweenSystem::Current().Add(std::move(tween));
}

// Tweens a single component as a float, so the tween's start and end are numbers on that axis.
// `axis` indexes a vec3 and must be 0, 1 or 2.
TweenHandle Axis(Transform& t, Property p, int axis, float to, float duration) {
    GameObject& o = t.gameObject();
    // Reached the way Getter does, without a function inside a function.
    auto get = [ref = Ref<GameObject>(&o), p, axis] {
        GameObject* obj = ref.Get();
        return obj ? p.get(obj->transform())[axis] : 0.0f;
    };
    auto set = [ref = Ref<GameObject>(&o), p, axis](const float& v) {
        if (GameObject* obj = ref.Get()) {
            // The other two components are read again at each write, so tweens on different axes
            // of one property can run together. With (1, 2, 3), axis 0 and v = 5, it writes (5, 2,
            // 3); a vector remembered from the start would undo what the other tweens wrote.
            glm::vec3 value = p.get(obj->transform());
            value[axis] = v;
            p.set(obj->transform(), value);
        }
    };
    auto tween = std::make_unique<Tweener<float>>(get, set, to, duration);
    tween->SetTarget(&o);
    return TweenSystem::Current().Add(std::move(tween));
}

// Last step for the shaped tweens. `tween` is used without a null check, so it must hold one.
TweenHandle Targeted(std::unique_ptr<TweenBase> tween, GameObject& object) {
    tween->SetTarget(&object);
    return TweenSystem::Current().Add(std::move(tween));
}

// Snapping is set while the concrete Tweener type is still known; Targeted sees just a TweenBase.
TweenHandle JumpOf(Transform& t, Property p, const glm::vec3& to, float power, int jumps, float duration,
                   bool snapping) {
    GameObject& o = t.gameObject();
    auto tween = Tweener<glm::vec3>::Jump(Getter(o, p), Setter(o, p), to, power, jumps, duration);
    tween->SetSnapping(snapping);
    return Targeted(std::move(tween), o);
}

TweenHandle PunchOf(Transform& t, Property p, const glm::vec3& punch, float duration, int vibrato,
                    float elasticity) {
    GameObject& o = t.gameObject();
    return Targeted(
        Tweener<glm::vec3>::Punch(Getter(o, p), Setter(o, p), punch, duration, vibrato, elasticity), o);
}

// Strength and duration change places between this signature and Tweener::Shake, so take care when
// editing the argument list.
TweenHandle ShakeOf(Transform& t, Property p, float duration, const glm::vec3& strength, int vibrato,
                    float randomness, bool fadeOut) {
    GameObject& o = t.gameObject();
    return Targeted(Tweener<glm::vec3>::Shake(Getter(o, p), Setter(o, p), strength, duration, vibrato,
                                              randomness, fadeOut),
                    o);
}

}  // namespace

// Sets no target itself: a tween that should be found by target must have been given one before it
// comes here.
TweenHandle Tweens::Start(std::unique_ptr<TweenBase> tween) {
    return TweenSystem::Current().Add(std::move(tween));
}

// Calling an empty std::function throws, and that would happen in the middle of a frame's pass.
// Checking up front turns it into a logged error that names the call, and the caller returns an
// empty handle.
bool Tweens::CheckAccess(bool hasGetter, bool hasSetter, const char* what) {
    if (hasGetter && hasSetter) return true;
    Log::Error(std::string("tween: ") + what + " needs both a getter and a setter; no tween started");
    return false;
}

TweenHandle Tweens::Move(Transform& t, const glm::vec3& to, float d) {
    return Vector(t, kPosition, to, d);
}
TweenHandle Tweens::MoveX(Transform& t, float to, float d) {
    return Axis(t, kPosition, 0, to, d);
}
TweenHandle Tweens::MoveY(Transform& t, float to, float d) {
    return Axis(t, kPosition, 1, to, d);
}
TweenHandle Tweens::MoveZ(Transform& t, float to, float d) {
    return Axis(t, kPosition, 2, to, d);
}
TweenHandle Tweens::LocalMove(Transform& t, const glm::vec3& to, float d) {
    return Vector(t, kLocalPosition, to, d);
}
TweenHandle Tweens::LocalMoveX(Transform& t, float to, float d) {
    return Axis(t, kLocalPosition, 0, to, d);
}
TweenHandle Tweens::LocalMoveY(Transform& t, float to, float d) {
    return Axis(t, kLocalPosition, 1, to, d);
}
TweenHandle Tweens::LocalMoveZ(Transform& t, float to, float d) {
    return Axis(t, kLocalPosition, 2, to, d);
}

// The bool passed to RotationTween picks the space: false for world rotation, true for local. The
// mode decides how the Euler angles are reached.
TweenHandle Tweens::Rotate(Transform& t, const glm::vec3& degrees, float d, RotateMode mode) {
    return Start(RotationTween::ToEuler(t.gameObject(), false, degrees, d, mode));
}
TweenHandle Tweens::LocalRotate(Transform& t, const glm::vec3& degrees, float d, RotateMode mode) {
    return Start(RotationTween::ToEuler(t.gameObject(), true, degrees, d, mode));
}
// Takes no RotateMode, since a quaternion names an orientation and not a number of turns.
TweenHandle Tweens::RotateQuaternion(Transform& t, const glm::quat& to, float d) {
    return Start(RotationTween::To(t.gameObject(), false, to, d));
}
TweenHandle Tweens::LocalRotateQuaternion(Transform& t, const glm::quat& to, float d) {
    return Start(RotationTween::To(t.gameObject(), true, to, d));
}

TweenHandle Tweens::Scale(Transform& t, const glm::vec3& to, float d) {
    return Vector(t, kLocalScale, to, d);
}
// Spreads one number over the three axes: 2 becomes (2, 2, 2), whatever proportions the object had
// before.
TweenHandle Tweens::Scale(Transform& t, float uniform, float d) {
    return Vector(t, kLocalScale, glm::vec3(uniform), d);
}
TweenHandle Tweens::ScaleX(Transform& t, float to, float d) {
    return Axis(t, kLocalScale, 0, to, d);
}
TweenHandle Tweens::ScaleY(Transform& t, float to, float d) {
    return Axis(t, kLocalScale, 1, to, d);
}
TweenHandle Tweens::ScaleZ(Transform& t, float to, float d) {
    return Axis(t, kLocalScale, 2, to, d);
}

// Hops along world y; LocalJump does the same along the y of the parent's space.
TweenHandle Tweens::Jump(Transform& t, const glm::vec3& to, float power, int jumps, float d, bool snapping) {
    return JumpOf(t, kPosition, to, power, jumps, d, snapping);
}
TweenHandle Tweens::LocalJump(Transform& t, const glm::vec3& to, float power, int jumps, float d,
                              bool snapping) {
    return JumpOf(t, kLocalPosition, to, power, jumps, d, snapping);
}

// Works on the local position, so the object still follows a parent that moves during the punch.
TweenHandle Tweens::PunchPosition(Transform& t, const glm::vec3& punch, float d, int vibrato,
                                  float elasticity) {
    return PunchOf(t, kLocalPosition, punch, d, vibrato, elasticity);
}
TweenHandle Tweens::PunchRotation(Transform& t, const glm::vec3& degrees, float d, int vibrato,
                                  float elasticity) {
    return Start(RotationTween::Punch(t.gameObject(), degrees, d, vibrato, elasticity));
}
// The punch is added to the scale, not multiplied: 0.5 on a scale of 2 swings towards 2.5, not 3.
TweenHandle Tweens::PunchScale(Transform& t, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    return PunchOf(t, kLocalScale, punch, d, vibrato, elasticity);
}
TweenHandle Tweens::ShakePosition(Transform& t, float d, const glm::vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return ShakeOf(t, kLocalPosition, d, strength, vibrato, randomness, fadeOut);
}
TweenHandle Tweens::ShakeRotation(Transform& t, float d, const glm::vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return Start(RotationTween::Shake(t.gameObject(), strength, d, vibrato, randomness, fadeOut));
}
// As with the punch, strength is in units of scale and is added to the starting one, axis by axis.
TweenHandle Tweens::ShakeScale(Transform& t, float d, const glm::vec3& strength, int vibrato,
                               float randomness, bool fadeOut) {
    return ShakeOf(t, kLocalScale, d, strength, vibrato, randomness, fadeOut);
}

// Blends all four components, alpha included. To checks for empty functions, so there is no check
// here.
TweenHandle Tweens::Color(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                          const glm::vec4& to, float d) {
    return To<glm::vec4>(std::move(getter), std::move(setter), to, d);
}

TweenHandle Tweens::FadeColor(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                              float alpha, float d) {
    // Must be checked here: the lambdas below are never empty themselves, so the check inside To
    // would pass even with a missing getter or setter.
    if (!CheckAccess(getter != nullptr, setter != nullptr, "FadeColor")) return {};
    // The getter is copied here because both closures need it, and this one must be built before
    // getAlpha moves the original away.
    auto setAlpha = [getter, setter = std::move(setter)](const float& a) {
        // The colour is read afresh on each write, so red, green and blue changed by others during
        // the fade are kept. With (1, 0, 0, 1) and a = 0.25 it writes (1, 0, 0, 0.25).
        glm::vec4 c = getter();
        c.w = a;
        setter(c);
    };
    auto getAlpha = [getter = std::move(getter)] { return getter().w; };
    return To<float>(getAlpha, setAlpha, alpha, d);
}

TweenHandle Tweens::Fade(std::function<float()> getter, std::function<void(const float&)> setter, float alpha,
                         float d) {
    return To<float>(std::move(getter), std::move(setter), alpha, d);
}

// ignoreTimeScale makes the system step this tween by the unscaled delta, so the call still comes
// while game time is slowed or stopped.
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    auto call = std::make_unique<DelayedCallTween>(seconds, std::move(fn));
    call->SetUnscaled(ignoreTimeScale);
    call->SetEase(Ease::Linear);
    return Start(std::move(call));
}

Sequence Tweens::CreateSequence() {
    auto owned = std::make_unique<TweenSequence>();
    // Taken before the unique_ptr is moved away. It stays valid because the move hands over
    // ownership and leaves the sequence at the same address.
    TweenSequence& s = *owned;
    s.SetEase(Ease::Linear);
    // The plain handle from Add is dropped; the caller gets a Sequence on the same tween instead.
    TweenSystem::Current().Add(std::move(owned));
    return Sequence(s);
}

// With no engine or no system there is nothing to kill, so the answer is 0 and no system is
// created just to be asked.
int Tweens::Kill(const Object& target, bool complete) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->Kill(target, complete) : 0;
}
// Transform tweens are targeted at the game object, so the transform is swapped for it before
// matching.
int Tweens::Kill(const Transform& target, bool complete) {
    return Kill(target.gameObject(), complete);
}
int Tweens::KillById(int64_t id, bool complete) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->KillById(id, complete) : 0;
}
int Tweens::KillAll(bool complete) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->KillAll(complete) : 0;
}
// Counts the tweens it brought to completion; those already complete are not included.
int Tweens::Complete(const Object& target) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->Complete(target) : 0;
}
// A missing system reads as false, so this can be asked before any tween has been started.
bool Tweens::IsTweening(const Object& target) {
    const TweenSystem* s = TweenSystem::Find();
    return s && s->IsTweening(target);
}
bool Tweens::IsTweening(const Transform& target) {
    return IsTweening(target.gameObject());
}

}  // namespace fl
