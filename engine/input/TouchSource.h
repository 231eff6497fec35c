#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"

namespace fl {

// Where touches come from: the window (SDL) or a script (tests, replays, the autoplayer).
class TouchSource {
  public:
    virtual ~TouchSource() = default;
    // Appends the events that belong to frame `frame` (and any earlier ones not yet handed out).
    virtual void Collect(uint64_t frame, std::vector<TouchEvent>& out) = 0;
    // Forget which fingers are down, e.g. after the app comes back from the background.
    virtual void Reset() {}
};

}  // namespace fl
