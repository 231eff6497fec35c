#pragma once
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace fl {

class TweenSequence;

// A handle to a sequence, with the calls that build it. Build it in the frame it is made (it first plays
// in the next one); a tween added to it leaves the system and is driven by the sequence from then on.
class Sequence : public TweenHandle {
  public:
    Sequence() = default;
    explicit Sequence(TweenSequence& sequence);

    Sequence& Append(const TweenHandle& tween);  // after everything so far
    Sequence& Join(const TweenHandle& tween);    // alongside the tween added last
    Sequence& Insert(float at, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

  private:
    TweenSequence* Live() const;
    // Takes the tween out of its system for the sequence; null (logged) when it cannot join.
    std::unique_ptr<TweenBase> Take(TweenSequence& sequence, const TweenHandle& tween,
                                    const char* what) const;
};

}  // namespace fl
