#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenBase.h"

namespace fl {

class Transform;

// A caller's hold on a tween, a sequence or a delayed call: a small value that is safe to keep, copy and
// query after the tween is gone (it then reads inactive and every order is ignored). Setters return the
// handle for chaining: Tweens::Move(t, p, 1).SetEase(Ease::OutBack).OnComplete(done);
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(TweenBase& tween) : tween_(&tween), token_(tween.Token()) {}

    // Alive and not killed; false for an empty handle and once the target object is destroyed.
    bool IsActive() const { return Get() != nullptr; }
    bool IsPlaying() const;
    bool IsComplete() const;
    float Elapsed(bool includeLoops = true) const;
    float Duration(bool includeLoops = true) const;  // infinity with endless loops
    int CompletedLoops() const;

    TweenHandle& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot);
    TweenHandle& SetEase(const Curve& curve);
    TweenHandle& SetEase(std::shared_ptr<const Curve> curve);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    TweenHandle& SetRelative(bool relative = true);                       // read when the tween starts
    TweenHandle& SetAutoKill(bool autoKill);
    TweenHandle& SetUpdate(bool unscaledTime);  // true: real time, unaffected by the time scale
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& SetTarget(const Transform& target);
    TweenHandle& SetId(int64_t id);

    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnStepComplete(std::function<void()> callback);  // at the end of every loop
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnKill(std::function<void()> callback);

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay = true);
    void Rewind();

    // The same tween (dead or alive).
    bool operator==(const TweenHandle& other) const { return token_ == other.token_; }

    // The tween itself while it is active; null afterwards. A tween whose target has died is killed here.
    TweenBase* Get() const;

  private:
    TweenBase* tween_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace fl
