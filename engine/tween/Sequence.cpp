/*
 * Forwards building calls from a handle to the sequence behind it. Each call looks the sequence up
 * again through Live and does nothing when it is gone, still returning the handle so that chains
 * go on. Calls that add a tween use Take, which moves its ownership from the system to the
 * sequence.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"

namespace fl {

Sequence::Sequence(TweenSequence& sequence) : TweenHandle(sequence) {}

TweenSequence* Sequence::Live() const {
    // The static cast relies on the constructor accepting only a TweenSequence.
    return static_cast<TweenSequence*>(Get());
}

std::unique_ptr<TweenBase> Sequence::Take(TweenSequence& sequence, const TweenHandle& tween,
                                          const char* what) const {
    TweenBase* t = tween.Get();
    if (!t) {
        Log::Error(std::string("tween: cannot ") + what + " into a sequence: the tween is no longer active");
        return nullptr;
    }
    // Both checks come before Detach, so a refused tween stays in its system.
    if (!sequence.CanTake(*t, what) || !t->System()) return nullptr;
    return t->System()->Detach(*t);
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    // The sequence is checked before Take, so a dead one does not pull the tween out of its system
    // and destroy it.
    if (TweenSequence* s = Live())
        if (auto t = Take(*s, tween, "append")) s->Append(std::move(t));
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (TweenSequence* s = Live())
        if (auto t = Take(*s, tween, "join")) s->Join(std::move(t));
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& tween) {
    if (TweenSequence* s = Live())
        if (auto t = Take(*s, tween, "insert")) s->Insert(at, std::move(t));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSequence* s = Live()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenSequence* s = Live()) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenSequence* s = Live()) s->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (TweenSequence* s = Live()) s->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace fl
