#pragma once
#include <deque>

#include "engine/input/TouchSource.h"

namespace fl {

// A queue of (frame, finger, down/move/up, position) events, handed out when their frame comes.
class ScriptedTouchSource : public TouchSource {
  public:
    void Down(uint64_t frame, int finger, glm::vec2 position) {
        Push(frame, {finger, TouchEvent::Kind::Down, position});
    }
    void Move(uint64_t frame, int finger, glm::vec2 position) {
        Push(frame, {finger, TouchEvent::Kind::Move, position});
    }
    void Up(uint64_t frame, int finger, glm::vec2 position) {
        Push(frame, {finger, TouchEvent::Kind::Up, position});
    }
    void Cancel(uint64_t frame, int finger) { Push(frame, {finger, TouchEvent::Kind::Cancel, {}}); }
    void Wheel(uint64_t frame, float notches) { Push(frame, {0, TouchEvent::Kind::Wheel, {}, notches}); }
    // Events of one frame keep the order they were queued in, whatever order the frames came in.
    void Push(uint64_t frame, const TouchEvent& event);

    void Collect(uint64_t frame, std::vector<TouchEvent>& out) override;
    bool Empty() const { return queue_.empty(); }

  private:
    struct Entry {
        uint64_t frame;
        TouchEvent event;
    };
    std::deque<Entry> queue_;
};

}  // namespace fl
