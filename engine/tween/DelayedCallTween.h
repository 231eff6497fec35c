#pragma once
#include <functional>

#include "engine/tween/TweenBase.h"

namespace fl {

// Waits out its duration and then calls its function (at the end of every loop, if it loops). The function
// is its own, so OnComplete and the other callbacks stay free for the caller.
class DelayedCallTween final : public TweenBase {
  public:
    DelayedCallTween(float seconds, std::function<void()> call)
        : TweenBase(seconds), call_(std::move(call)) {}

  protected:
    void Render(int64_t loop, double position, bool callbacks) override;

  private:
    std::function<void()> call_;
};

}  // namespace fl
