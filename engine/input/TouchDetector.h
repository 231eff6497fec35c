#pragma once
#include <vector>

#include "engine/input/Touch.h"

namespace fl {

class TouchInput;

// The one touch the map listens to: the oldest finger that began while no other was followed. It is
// still reported in the frame in which it ends or is cancelled, so that gameplay sees the release.
// A touch that began on touch-blocking UI belongs to the UI: it is never "in progress" for the map.
class TouchDetector {
  public:
    explicit TouchDetector(TouchInput& input) : input_(input) {}

    bool TouchInProgress() const { return current_ && !current_->overUi; }
    // The followed touch (a default record when there is none).
    const Touch& CurrentTouch() const { return current_ ? *current_ : none_; }
    bool IsTouchOverUi() const { return current_ && current_->overUi; }
    // Drops every touch (they end as Canceled next frame) and starts looking afresh.
    void Redetect();

    void Update(const std::vector<Touch>& touches);  // by TouchInput after each refresh

  private:
    TouchInput& input_;
    const Touch* current_ = nullptr;
    int followed_ = -1;
    Touch none_;
};

}  // namespace fl
