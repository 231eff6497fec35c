#pragma once
#include <glm/glm.hpp>

namespace fl {

// Phases in the order the gameplay code compares them.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen. Positions are window pixels, origin bottom-left, y up.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 startPosition{0.0f};
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    bool overUi = false;            // began on touch-blocking UI: it belongs to the UI, not the map

    bool Live() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

// What a source reports between two frames.
struct TouchEvent {
    enum class Kind { Down, Move, Up, Cancel, Wheel };
    int fingerId = 0;
    Kind kind = Kind::Down;
    glm::vec2 position{0.0f};  // pixels, origin bottom-left
    float wheel = 0.0f;        // Wheel: notches, positive away from the user (zoom in)
};

}  // namespace fl
