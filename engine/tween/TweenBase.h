#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Easing.h"

namespace fl {

class TweenSystem;

// How a tween with several loops starts each new one: from the start again, back and forth, or carrying
// on from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// The timeline every tween shares: delay, loops, ease, play direction, callbacks and the target it dies
// with. Kinds of tween derive from it and only say how to show a moment of one loop (Render).
//
// A tween is owned by its TweenSystem or, once nested, by its sequence; callers hold TweenHandles.
// After every callback the timeline checks whether the callback killed it and stops there.
class TweenBase {
  public:
    using Callback = std::function<void()>;
    static constexpr double kEndless = std::numeric_limits<double>::infinity();

    explicit TweenBase(float duration);
    virtual ~TweenBase();
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // Settings. Those that move the timeline (delay, loops) are refused once nested in a sequence.
    void SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot);
    void SetEase(std::shared_ptr<const Curve> curve);
    bool EaseChosen() const { return easeChosen_; }
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetRelative(bool relative) { relative_ = relative; }
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetTarget(const Object* target);
    void SetId(int64_t id) {
        id_ = id;
        hasId_ = true;
    }
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Queries.
    bool IsActive() const { return !killed_ && (!hasTarget_ || target_); }
    bool IsPlaying() const { return IsActive() && playing_ && !complete_ && !parent_; }
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return parent_ != nullptr; }
    bool HasStarted() const { return started_; }
    bool Unscaled() const { return unscaled_; }
    bool HasTarget(const Object& target) const { return hasTarget_ && target_.Get() == &target; }
    bool HasId(int64_t id) const { return hasId_ && id_ == id; }
    double Elapsed(bool includeLoops) const;
    double Duration(bool includeLoops) const;
    int CompletedLoops() const;
    bool Endless() const { return loops_ < 0; }
    // Time taken inside a parent sequence: the delay and every loop.
    double Span() const { return delay_ + TotalDuration(); }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

    // Control.
    void Step(double delta);
    void Complete();
    void Kill(bool complete);
    void KillSilently();  // the target is gone: no callback may run
    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay);
    void Rewind();

    // Bookkeeping for the system and for sequences.
    TweenSystem* System() const { return system_; }
    void SetSystem(TweenSystem* system, size_t slot, uint64_t frame);
    size_t Slot() const { return slot_; }
    void SetSlot(size_t slot) { slot_ = slot; }
    uint64_t CreatedFrame() const { return createdFrame_; }
    void SetParent(TweenBase* parent) { parent_ = parent; }
    // Shows the tween at `time` seconds of its parent's loop (its own delay included).
    void GotoInParent(double time, bool callbacks);

  protected:
    // Captures the start values, the first time the tween plays (after its delay).
    virtual void Startup() {}
    // Shows the moment `position` seconds into loop number `loop`.
    virtual void Render(int64_t loop, double position, bool callbacks) = 0;
    virtual void OnKilled() {}
    // Back at the very start by Restart or Rewind: what happens at time 0 is due again.
    virtual void OnRewound() {}

    // Loop progress in [0, 1], mirrored on the way back of a yoyo; Progress applies the ease to it.
    float RawProgress(int64_t loop, double position) const;
    float Progress(int64_t loop, double position) const;
    // How many whole changes an incremental loop has piled up before this one.
    int64_t Increment(int64_t loop) const { return loopType_ == LoopType::Incremental ? loop : 0; }
    LoopType GetLoopType() const { return loopType_; }
    bool Relative() const { return relative_; }
    double LoopDuration() const { return duration_; }
    void SetLoopDuration(double seconds) { duration_ = seconds; }
    bool Killed() const { return killed_; }
    // Runs a callback; false when the tween was killed meanwhile and must stop.
    bool Fire(const Callback& callback);

  private:
    double TotalDuration() const;
    double Position() const;
    void Begin(bool callbacks);
    void MoveTo(double target, bool callbacks);
    // Shows the end of the loop under way and goes on to the next; false once finished or killed.
    bool PassLoopEnd(bool callbacks);
    void MoveForward(double target, bool callbacks);
    void MoveBackward(double target, bool callbacks);
    void Finish(bool callbacks);
    void RewindSilently();
    void MarkKilled();

    double duration_;
    double delay_ = 0;
    double delayElapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = Easing::kDefaultOvershoot;
    std::shared_ptr<const Curve> curve_;
    bool easeChosen_ = false;
    bool relative_ = false;
    bool autoKill_ = true;
    bool unscaled_ = false;
    bool hasTarget_ = false;
    Ref<const Object> target_;
    bool hasId_ = false;
    int64_t id_ = 0;

    int64_t loop_ = 0;
    double position_ = 0;  // seconds into the current loop
    bool started_ = false;
    bool startFired_ = false;
    bool playing_ = true;
    bool backwards_ = false;
    bool complete_ = false;
    bool killed_ = false;

    TweenSystem* system_ = nullptr;
    size_t slot_ = 0;
    uint64_t createdFrame_ = 0;
    TweenBase* parent_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace fl
