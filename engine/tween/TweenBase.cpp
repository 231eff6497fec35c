/*
 * Advances a tween along its timeline and turns each move into rendered moments and callbacks.
 * Step feeds frame time to a free tween and GotoInParent sets the time of a nested one; both take
 * the delay into account, call Begin the first time, then go through MoveForward or MoveBackward,
 * which walk loop by loop and call Render. The pair loop_ and position_ is the shared clock, and
 * Position joins them into one number of seconds. Render and callbacks can kill the tween, so the
 * moving code reads killed_ again before going on.
 */
#include "engine/tween/TweenBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace fl {

namespace {
// A long frame over very short loops must not turn into millions of callbacks; past this many loop ends in
// one move the rest are skipped over without their per-loop callback.
constexpr int kMaxLoopEndsPerMove = 10000;
}  // namespace

// NaN, infinite and negative durations all become 0, so the timeline starts out finite and
// divisions by duration_ need only guard against zero.
TweenBase::TweenBase(float duration) : duration_(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f) {}

// The token is shared with the handles and can outlive the tween; marking it dead is what stops
// them from following a dangling pointer.
TweenBase::~TweenBase() {
    token_->alive = false;
}

void TweenBase::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = std::isfinite(overshoot) ? overshoot : Easing::kDefaultOvershoot;
    curve_.reset();
    easeChosen_ = true;
}

void TweenBase::SetEase(std::shared_ptr<const Curve> curve) {
    curve_ = std::move(curve);
    easeChosen_ = true;
}

void TweenBase::SetDelay(float seconds) {
    if (parent_) {
        Log::Warning("tween: the delay of a tween inside a sequence cannot change; set it before adding it");
        return;
    }
    delay_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void TweenBase::SetLoops(int loops, LoopType type) {
    if (parent_) {
        Log::Warning(
            "tween: the loops of a tween inside a sequence cannot change; set them before adding it");
        return;
    }
    loops_ = loops < 0 ? -1 : std::max(1, loops);  // 0 reads as one pass
    loopType_ = type;
}

void TweenBase::SetTarget(const Object* target) {
    target_.Reset(target);
    hasTarget_ = target != nullptr;
}

void TweenBase::SetSystem(TweenSystem* system, size_t slot, uint64_t frame) {
    system_ = system;
    slot_ = slot;
    createdFrame_ = frame;
}

double TweenBase::TotalDuration() const {
    return loops_ < 0 ? kEndless : duration_ * loops_;
}

// With a duration of 2, loop_ 1 and position_ 0.5 this gives 2.5. A finished finite tween keeps
// the index of its last loop, not the loop count, and reports the total directly.
double TweenBase::Position() const {
    return complete_ && loops_ > 0 ? TotalDuration() : static_cast<double>(loop_) * duration_ + position_;
}

double TweenBase::Elapsed(bool includeLoops) const {
    return includeLoops ? Position() : position_;
}
double TweenBase::Duration(bool includeLoops) const {
    return includeLoops ? TotalDuration() : duration_;
}
int TweenBase::CompletedLoops() const {
    const int64_t done = complete_ && loops_ > 0 ? loops_ : loop_;
    return static_cast<int>(std::min<int64_t>(done, std::numeric_limits<int>::max()));
}

// A zero-length loop counts as fully progressed, which also avoids dividing by zero. Mirroring
// happens before the ease, so a yoyo retraces the same eased values on its way back: a quarter of
// the way into loop 1, t is 0.75.
float TweenBase::RawProgress(int64_t loop, double position) const {
    float t = duration_ > 0 ? static_cast<float>(std::clamp(position / duration_, 0.0, 1.0)) : 1.0f;
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    return t;
}

float TweenBase::Progress(int64_t loop, double position) const {
    const float t = RawProgress(loop, position);
    return curve_ ? curve_->Evaluate(t) : Easing::Evaluate(ease_, t, overshoot_);
}

bool TweenBase::Fire(const Callback& callback) {
    if (callback) callback();
    return !killed_;
}

// Nothing clears started_ again, so a restarted tween keeps the start values it first read and
// does not fire onStart a second time.
void TweenBase::Begin(bool callbacks) {
    started_ = true;
    Startup();
    if (callbacks && !startFired_) {
        startFired_ = true;
        Fire(onStart);
    }
}

void TweenBase::Step(double delta) {
    // Written as !(delta > 0), the test also turns away NaN, which could otherwise stick in
    // delayElapsed_.
    if (killed_ || !playing_ || parent_ || !(delta > 0)) return;
    if (backwards_) {
        // Backward play skips the delay, and before Begin there are no start values to go back to.
        if (started_) MoveTo(Position() - delta, true);
        if (!killed_ && Position() <= 0) playing_ = false;  // rewound: waits for the next order
        return;
    }
    if (complete_) {
        playing_ = false;
        return;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += delta;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay goes into the motion: with a delay of 1, 0.9 already served and a
        // delta of 0.3, the tween moves by 0.2 in this same step.
        delta = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    if (!started_) {
        Begin(true);
        if (killed_) return;
    }
    MoveTo(Position() + delta, true);
}

void TweenBase::MoveTo(double target, bool callbacks) {
    const double current = Position();
    if (target > current) {
        MoveForward(target, callbacks);
    } else if (target < current) {
        MoveBackward(target, callbacks);
    }
}

bool TweenBase::PassLoopEnd(bool callbacks) {
    position_ = duration_;
    // The exact end is rendered even when the frame jumps past it, so end values are reached
    // without depending on frame timing.
    Render(loop_, duration_, callbacks);
    if (killed_) return false;
    if (loops_ > 0 && loop_ + 1 >= loops_) {
        if (callbacks && !Fire(onUpdate)) return false;
        Finish(callbacks);
        return false;
    }
    // The clock moves to the start of the next loop before onStepComplete, so a callback that
    // queries the tween sees the finished loop already counted.
    ++loop_;
    position_ = 0;
    return !callbacks || Fire(onStepComplete);
}

void TweenBase::MoveForward(double target, bool callbacks) {
    if (duration_ <= 0) {
        // Zero-length loops: each move runs all that are left (one at a time when endless).
        const int64_t left = loops_ < 0 ? 1 : std::min<int64_t>(loops_ - loop_, kMaxLoopEndsPerMove);
        for (int64_t i = 0; i < left; ++i)
            if (!PassLoopEnd(callbacks)) return;
        // The final PassLoopEnd finishes a finite tween and returns above, so this branch normally
        // serves a run that the cap cut short.
        if (loops_ > 0) {
            loop_ = loops_ - 1;
            Finish(callbacks);
        } else if (callbacks) {
            Fire(onUpdate);
        }
        return;
    }
    target = std::min(target, TotalDuration());
    int ends = 0;
    // A target exactly on a loop end counts as reaching it. With a duration of 1, moving from 0 to
    // 2.5 passes the ends at 1 and 2 and leaves loop 2 at position 0.5.
    while (target >= static_cast<double>(loop_ + 1) * duration_) {
        if (!PassLoopEnd(callbacks)) return;
        if (++ends >= kMaxLoopEndsPerMove) {
            const auto last = static_cast<int64_t>(std::floor(target / duration_));
            // The jump stops at the last loop of a finite tween, so its final end still goes
            // through PassLoopEnd and completes normally.
            loop_ = loops_ > 0 ? std::min<int64_t>(last, loops_ - 1) : last;
        }
    }
    position_ = std::clamp(target - static_cast<double>(loop_) * duration_, 0.0, duration_);
    Render(loop_, position_, callbacks);
    if (callbacks && !killed_) Fire(onUpdate);
}

void TweenBase::MoveBackward(double target, bool callbacks) {
    target = std::max(0.0, target);
    // Going back from the end reopens the last loop at its far edge, so the walk below starts from
    // a consistent clock.
    if (complete_) {
        complete_ = false;
        if (loops_ > 0) loop_ = loops_ - 1;
        position_ = duration_;
    }
    if (duration_ <= 0) {
        loop_ = 0;
        position_ = 0;
        Render(0, 0, callbacks);
        if (callbacks && !killed_) Fire(onUpdate);
        return;
    }
    int ends = 0;
    // The comparison is strict, so a target exactly on a boundary rests at the start of the later
    // loop. With a duration of 1, going from 2.5 to 1 leaves loop 1 at position 0.
    while (loop_ > 0 && target < static_cast<double>(loop_) * duration_) {
        position_ = 0;
        Render(loop_, 0, callbacks);
        if (killed_) return;
        --loop_;
        position_ = duration_;
        if (callbacks && !Fire(onStepComplete)) return;
        if (++ends >= kMaxLoopEndsPerMove) loop_ = static_cast<int64_t>(std::floor(target / duration_));
    }
    position_ = std::clamp(target - static_cast<double>(loop_) * duration_, 0.0, duration_);
    Render(loop_, position_, callbacks);
    if (callbacks && !killed_) Fire(onUpdate);
}

// Callbacks run in the order onStepComplete, onComplete, then onKill through Kill. A nested tween
// is neither stopped nor killed here, because its sequence may still play it back or loop over it.
void TweenBase::Finish(bool callbacks) {
    complete_ = true;
    position_ = duration_;
    if (!parent_) playing_ = false;
    if (callbacks) {
        if (!Fire(onStepComplete)) return;
        if (!Fire(onComplete)) return;
    }
    if (autoKill_ && !parent_) Kill(false);
}

void TweenBase::Complete() {
    if (!IsActive()) return;
    if (parent_) {
        Log::Warning("tween: a tween inside a sequence is completed by its sequence");
        return;
    }
    // Completing overrides backward play and skips what remains of the delay, but a tween that has
    // not begun still reads its start values and fires onStart first.
    backwards_ = false;
    if (!started_) {
        delayElapsed_ = delay_;
        Begin(true);
        if (killed_) return;
    }
    if (complete_) return;
    if (loops_ < 0) {
        // Endless: the loop under way is the last one.
        position_ = duration_;
        Render(loop_, duration_, true);
        if (killed_ || !Fire(onUpdate)) return;
        Finish(true);
        return;
    }
    MoveTo(TotalDuration(), true);
}

void TweenBase::Kill(bool complete) {
    if (killed_) return;
    if (parent_) {
        Log::Warning("tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete) {
        Complete();
        // With auto-kill on, Complete has already killed the tween and fired onKill; going on
        // would fire it twice.
        if (killed_) return;
    }
    MarkKilled();
    Fire(onKill);
}

void TweenBase::KillSilently() {
    if (!killed_) MarkKilled();
}

// The token dies before onKill runs, so inside that callback handles already read inactive. The
// object is not freed here, which lets the calling code finish.
void TweenBase::MarkKilled() {
    killed_ = true;
    playing_ = false;
    token_->alive = false;
    OnKilled();
}

void TweenBase::RewindSilently() {
    // A completed zero-length tween has Position 0, so complete_ is tested too. A tween that has
    // not started is not rendered, as it has no start values yet.
    if (started_ && (Position() > 0 || complete_)) {
        MoveBackward(0, false);
    }
    complete_ = false;
    loop_ = 0;
    position_ = 0;
    OnRewound();
}

void TweenBase::PlayForward() {
    if (!IsActive() || parent_) return;
    backwards_ = false;
    playing_ = true;
}

void TweenBase::PlayBackwards() {
    if (!IsActive() || parent_) return;
    backwards_ = true;
    playing_ = true;
}

void TweenBase::Restart(bool includeDelay) {
    if (!IsActive() || parent_) return;
    RewindSilently();
    backwards_ = false;
    playing_ = true;
    // Without includeDelay, the delay time already served is kept.
    if (includeDelay) delayElapsed_ = 0;
}

void TweenBase::Rewind() {
    if (!IsActive() || parent_) return;
    RewindSilently();
    backwards_ = false;
    playing_ = false;
    delayElapsed_ = 0;
}

void TweenBase::GotoInParent(double time, bool callbacks) {
    if (killed_) return;
    if (!IsActive()) {
        KillSilently();  // its target is gone: the rest of the sequence goes on without it
        return;
    }
    // A zero-length tween has no time to move through: it is either done or not.
    const bool instant = TotalDuration() <= 0;
    const double local = time - delay_;
    if (local < 0) {
        // An instant tween stays at position 0 whether done or not, so MoveTo would see no
        // movement; it is undone directly.
        if (started_ && instant && complete_) {
            MoveBackward(0, callbacks);
        } else if (started_) {
            MoveTo(0, callbacks);
        }
        return;
    }
    if (!started_) {
        Begin(callbacks);
        if (killed_) return;
    }
    if (instant) {
        if (!complete_) MoveForward(0, callbacks);
        return;
    }
    // Parent time past the end is clamped to it, so a finished child simply stays there while the
    // rest of the sequence plays.
    MoveTo(std::min(local, TotalDuration()), callbacks);
}

}  // namespace fl
