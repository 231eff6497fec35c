/*
 * Forwards queries and orders to a tween, provided that it still exists and is active. Each such
 * call goes through Get, which checks the shared life token before touching the raw pointer, so a
 * handle never keeps the tween itself alive. When Get returns null, queries answer false or zero
 * and setters do nothing but still return the handle, so a chain of calls runs through to its end.
 */
#include "engine/tween/TweenHandle.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace fl {

// The token must be tested first: once it is dead, tween_ may point to freed memory. A tween whose
// target has gone is killed without callbacks, which also marks the token dead for other handles
// to it, so their next call stops at the first test.
TweenBase* TweenHandle::Get() const {
    if (!token_ || !token_->alive) return nullptr;
    if (!tween_->IsActive()) {
        tween_->KillSilently();
        return nullptr;
    }
    return tween_;
}

bool TweenHandle::IsPlaying() const {
    TweenBase* t = Get();
    return t && t->IsPlaying();
}
// A tween killed on finishing reads false afterwards, since Get no longer finds it; the answer
// stays true only while the completed tween is kept with SetAutoKill(false).
bool TweenHandle::IsComplete() const {
    TweenBase* t = Get();
    return t && t->IsComplete();
}
float TweenHandle::Elapsed(bool includeLoops) const {
    TweenBase* t = Get();
    return t ? static_cast<float>(t->Elapsed(includeLoops)) : 0.0f;
}
float TweenHandle::Duration(bool includeLoops) const {
    TweenBase* t = Get();
    return t ? static_cast<float>(t->Duration(includeLoops)) : 0.0f;
}
int TweenHandle::CompletedLoops() const {
    TweenBase* t = Get();
    return t ? t->CompletedLoops() : 0;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
    if (TweenBase* t = Get()) t->SetEase(ease, overshoot);
    return *this;
}
// The curve is copied into shared storage, so the caller's own may change or go out of scope while
// the tween runs.
TweenHandle& TweenHandle::SetEase(const Curve& curve) {
    return SetEase(std::make_shared<const Curve>(curve));
}
TweenHandle& TweenHandle::SetEase(std::shared_ptr<const Curve> curve) {
    // A null curve is ignored and leaves the ease as it was, rather than clearing it.
    if (TweenBase* t = Get(); t && curve) t->SetEase(std::move(curve));
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenBase* t = Get()) t->SetDelay(seconds);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenBase* t = Get()) t->SetLoops(loops, type);
    return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenBase* t = Get()) t->SetRelative(relative);
    return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (TweenBase* t = Get()) t->SetAutoKill(autoKill);
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (TweenBase* t = Get()) t->SetUnscaled(unscaledTime);
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const Object* target) {
    if (TweenBase* t = Get()) t->SetTarget(target);
    return *this;
}
// The target is the owning game object, not the transform, so the tween lives as long as that
// object and is found under it.
TweenHandle& TweenHandle::SetTarget(const Transform& target) {
    return SetTarget(&target.gameObject());
}
TweenHandle& TweenHandle::SetId(int64_t id) {
    if (TweenBase* t = Get()) t->SetId(id);
    return *this;
}

// Each event holds one callback: setting it again replaces the earlier one, and an empty function
// removes it.
TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    if (TweenBase* t = Get()) t->onStart = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenBase* t = Get()) t->onUpdate = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (TweenBase* t = Get()) t->onStepComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenBase* t = Get()) t->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (TweenBase* t = Get()) t->onKill = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (TweenBase* t = Get()) t->Kill(complete);
}
void TweenHandle::Complete() {
    if (TweenBase* t = Get()) t->Complete();
}
void TweenHandle::Pause() {
    if (TweenBase* t = Get()) t->Pause();
}
// Play resumes in whichever direction was last set, whereas PlayForward and PlayBackwards also
// choose the direction.
void TweenHandle::Play() {
    if (TweenBase* t = Get()) t->Play();
}
void TweenHandle::PlayForward() {
    if (TweenBase* t = Get()) t->PlayForward();
}
void TweenHandle::PlayBackwards() {
    if (TweenBase* t = Get()) t->PlayBackwards();
}
void TweenHandle::Restart(bool includeDelay) {
    if (TweenBase* t = Get()) t->Restart(includeDelay);
}
void TweenHandle::Rewind() {
    if (TweenBase* t = Get()) t->Rewind();
}

}  // namespace fl
