/*
 * Lays tweens and callbacks out on one timeline and plays them as a single tween. The building
 * calls go through Place, which keeps entries_ sorted and stretches the loop duration to the
 * latest end. During play the base timeline calls Render, which maps the loop and position to a
 * local time, and Advance then moves the children there and fires the callbacks crossed on the
 * way. The fields local_, shownLoop_ and atFreshStart_ remember what was shown last, so each move
 * covers just the stretch since then.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace fl {

namespace {
double Sane(double seconds) {
    return std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}
}  // namespace

TweenSequence::~TweenSequence() = default;

bool TweenSequence::CanChange(std::string_view what) const {
    if (Killed()) return false;
    if (HasStarted()) {
        Log::Error("tween: cannot " + std::string(what) + " a sequence that has already started");
        return false;
    }
    return true;
}

// Append, Join and Insert do not repeat these checks, so callers must ask here before handing over
// ownership.
bool TweenSequence::CanTake(const TweenBase& tween, std::string_view what) const {
    if (!CanChange(what)) return false;
    const char* why = nullptr;
    if (&tween == this) {
        why = "a sequence cannot hold itself";
    } else if (!tween.IsActive()) {
        why = "the tween is no longer active";
    } else if (tween.IsNested()) {
        why = "the tween is already in a sequence";
    } else if (tween.HasStarted()) {
        why = "the tween has already started";
    } else if (tween.Endless()) {
        why = "a tween with endless loops has no end in a sequence";
    }
    if (why) Log::Error("tween: cannot " + std::string(what) + " into a sequence: " + why);
    return why == nullptr;
}

void TweenSequence::Place(double at, std::unique_ptr<TweenBase> tween, Callback callback) {
    // Span includes the tween's delay and loops: a delay of 0.5 and two loops of 1 second placed
    // at 2 end at 4.5.
    const double end = at + (tween ? tween->Span() : 0.0);
    if (tween) tween->SetParent(this);
    // Inserting after entries with the same time keeps ties in the order added, which is also the
    // order they fire in going forward.
    auto after = std::upper_bound(entries_.begin(), entries_.end(), at,
                                  [](double t, const Entry& e) { return t < e.at; });
    entries_.insert(after, Entry{at, std::move(tween), std::move(callback)});
    SetLoopDuration(std::max(LoopDuration(), end));
}

void TweenSequence::Append(std::unique_ptr<TweenBase> tween) {
    if (!tween) return;
    lastStart_ = LoopDuration();
    Place(lastStart_, std::move(tween), nullptr);
}

// lastStart_ is left alone, so several joins share one start. After appending 2 seconds and then 1
// second, a joined tween of 1.5 seconds starts at 2 and stretches the length to 3.5.
void TweenSequence::Join(std::unique_ptr<TweenBase> tween) {
    if (tween) Place(lastStart_, std::move(tween), nullptr);
}

void TweenSequence::Insert(double at, std::unique_ptr<TweenBase> tween) {
    if (!tween) return;
    lastStart_ = Sane(at);
    Place(lastStart_, std::move(tween), nullptr);
}

void TweenSequence::AppendInterval(double seconds) {
    if (CanChange("add an interval to")) SetLoopDuration(LoopDuration() + Sane(seconds));
}

void TweenSequence::PrependInterval(double seconds) {
    if (!CanChange("add an interval to")) return;
    const double s = Sane(seconds);
    for (Entry& e : entries_)
        e.at += s;
    // The join point moves with the entries, so a later Join still lines up with the tween it was
    // meant for.
    lastStart_ += s;
    SetLoopDuration(LoopDuration() + s);
}

void TweenSequence::AppendCallback(Callback callback) {
    if (CanChange("add a callback to")) Place(LoopDuration(), nullptr, std::move(callback));
}

void TweenSequence::InsertCallback(double at, Callback callback) {
    if (CanChange("add a callback to")) Place(Sane(at), nullptr, std::move(callback));
}

void TweenSequence::Render(int64_t loop, double position, bool callbacks) {
    const double length = LoopDuration();
    const bool yoyo = GetLoopType() == LoopType::Yoyo;
    // In a yoyo of length 3, position 1 of loop 1 shows local time 2. Its loops meet at the same
    // edge, so no jump is needed between them.
    const double target = yoyo && loop % 2 == 1 ? length - position : position;
    if (loop != shownLoop_) {
        if (!yoyo) {
            // A new loop starts over: jump to its near edge without playing what lies between.
            const double edge = loop > shownLoop_ ? 0.0 : length;
            Advance(local_, edge, false);
            if (Killed()) return;
            atFreshStart_ = edge == 0.0;
        }
        shownLoop_ = loop;
    }
    Advance(local_, target, callbacks);
}

// Forward moves cover times after from up to and including to; backward moves cover to up to but
// not including from. A callback at 1 thus fires on 0.9 to 1 but not again on 1 to 1.2. A fresh
// start also includes from, or callbacks at time 0 would be missed.
void TweenSequence::Advance(double from, double to, bool callbacks) {
    const bool fresh = atFreshStart_;
    if (to > from || (fresh && to == from)) {
        atFreshStart_ = false;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.tween) {
                // Children are updated even outside their own span: those ahead ignore a negative
                // time, and those already done stay at their end.
                e.tween->GotoInParent(to - e.at, callbacks);
            } else if (callbacks && (e.at > from || (fresh && e.at == from)) && e.at <= to) {
                if (!Fire(e.callback)) return;
            }
            if (Killed()) return;
        }
    } else if (to < from) {
        // Backwards the later parts go first, so the earliest start values are the ones left showing.
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.tween) {
                e.tween->GotoInParent(to - e.at, callbacks);
            } else if (callbacks && e.at >= to && e.at < from) {
                if (!Fire(e.callback)) return;
            }
            if (Killed()) return;
        }
        // Arriving at 0 silently leaves the callbacks there due for the next forward move;
        // arriving with callbacks has just fired them.
        if (to == 0.0) atFreshStart_ = !callbacks;
    }
    local_ = to;
}

// Children die silently with the sequence, so their own onKill callbacks do not run.
void TweenSequence::OnKilled() {
    for (Entry& e : entries_)
        if (e.tween) e.tween->KillSilently();
}

}  // namespace fl
