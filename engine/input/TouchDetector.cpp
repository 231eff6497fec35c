#include "engine/input/TouchDetector.h"

#include "engine/input/TouchInput.h"

namespace fl {

void TouchDetector::Redetect() {
    input_.Redetect();
}

void TouchDetector::Update(const std::vector<Touch>& touches) {
    current_ = nullptr;
    for (const Touch& t : touches)
        if (t.fingerId == followed_) current_ = &t;
    if (current_) return;
    followed_ = -1;
    // Only a fresh touch is taken up, so the map always sees Began first.
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Began) {
            current_ = &t;
            followed_ = t.fingerId;
            return;
        }
}

}  // namespace fl
