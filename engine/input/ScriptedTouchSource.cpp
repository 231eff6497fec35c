/*
 * Keeps scripted events sorted by frame and hands them out from the front once their frame is
 * reached.
 */
#include "engine/input/ScriptedTouchSource.h"

#include <algorithm>

namespace fl {

void ScriptedTouchSource::Push(uint64_t frame, const TouchEvent& event) {
    // The search lands after equal frames: pushing 5 into 3, 5, 5, 8 inserts before the 8.
    auto at = std::upper_bound(queue_.begin(), queue_.end(), frame,
                               [](uint64_t f, const Entry& entry) { return f < entry.frame; });
    queue_.insert(at, Entry{frame, event});
}

void ScriptedTouchSource::Collect(uint64_t frame, std::vector<TouchEvent>& out) {
    // Events from skipped frames are also delivered, not dropped.
    while (!queue_.empty() && queue_.front().frame <= frame) {
        out.push_back(queue_.front().event);
        queue_.pop_front();
    }
}

}  // namespace fl
