/*
 * Builds each frame's touch list from the events its source queued. Refresh drops finished
 * touches, resets the others to Stationary, applies the events in order, then runs the UI hook and
 * lastly the detector. Events for a finger whose phase is already settled wait in deferred_ and go
 * first in the next refresh.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace fl {

TouchInput::TouchInput(std::unique_ptr<TouchSource> source) : source_(std::move(source)) {}

TouchInput* TouchInput::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<TouchInput>() : nullptr;
}

void TouchInput::SetSource(std::unique_ptr<TouchSource> source) {
    source_ = std::move(source);
    // Events held back came from the old source, so they go with it. Touches already listed stay
    // until an event or Redetect ends them.
    deferred_.clear();
}

const Touch* TouchInput::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void TouchInput::PollInput() {
    Refresh(Time::FrameCount());
}

void TouchInput::Refresh(uint64_t frame) {
    // A finished touch must go before new events are applied: while it is listed, a Down with the
    // same finger id would be ignored.
    std::erase_if(touches_, [](const Touch& t) { return !t.Live(); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    wheel_ = 0.0f;

    events_.clear();
    // Older events come ahead of what Collect appends, which keeps each finger's events in order,
    // and deferred_ is left empty for this frame.
    events_.swap(deferred_);
    if (source_) source_->Collect(frame, events_);

    std::vector<int> changed;  // fingers whose phase was decided this frame
    if (redetect_) {
        redetect_ = false;
        for (Touch& t : touches_) {
            t.phase = TouchPhase::Canceled;
            changed.push_back(t.fingerId);
        }
        events_.clear();  // what was queued belongs to the touches just dropped
        if (source_) source_->Reset();
    }

    for (const TouchEvent& e : events_) {
        if (e.kind == TouchEvent::Kind::Wheel) {
            wheel_ += e.wheel;
            continue;
        }
        // Moves wait too, not just phase changes. Down, Move, Up in one frame gives Began now; the
        // next refresh applies the Move and then the Up, so the touch ends with the whole movement
        // in its delta.
        if (std::find(changed.begin(), changed.end(), e.fingerId) != changed.end()) {
            deferred_.push_back(e);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        Touch* t = it == touches_.end() ? nullptr : &*it;
        switch (e.kind) {
            case TouchEvent::Kind::Down:
                if (t) break;  // a second down of a finger already down changes nothing
                touches_.push_back(
                    {e.fingerId, TouchPhase::Began, e.position, e.position, glm::vec2(0.0f), false});
                changed.push_back(e.fingerId);
                break;
            case TouchEvent::Kind::Move:
                if (!t) break;
                // Several moves in a frame add up: x going 10, 14, 11 gives +4 - 3 = +1.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                break;
            case TouchEvent::Kind::Up:
            case TouchEvent::Kind::Cancel:
                if (!t) break;
                // Only an Up brings a position to apply; a cancelled touch stays where it was last
                // seen.
                if (e.kind == TouchEvent::Kind::Up) {
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                }
                t->phase = e.kind == TouchEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                changed.push_back(e.fingerId);
                break;
            case TouchEvent::Kind::Wheel:
                break;
        }
    }

    if (uiHook_) uiHook_(touches_);
    // The detector keeps a pointer into touches_, which the erase and push_back above can move, so
    // it has to look again after them.
    detector_.Update(touches_);
}

}  // namespace fl
