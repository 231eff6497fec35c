#pragma once
#include <SDL_events.h>

#include <map>
#include <utility>

#include "engine/input/TouchSource.h"

namespace fl {

// Touches from SDL finger events, with the left mouse button acting as one more finger and the wheel
// as zoom. SDL's own translations (mouse events made from touches and the reverse) are skipped so that
// one finger never counts twice. Finger ids are small numbers handed out lowest-free-first.
class SdlTouchSource : public TouchSource {
  public:
    SdlTouchSource();  // listens on SdlEventHub
    ~SdlTouchSource() override;
    SdlTouchSource(const SdlTouchSource&) = delete;
    SdlTouchSource& operator=(const SdlTouchSource&) = delete;

    // Used when the event's window cannot be asked (no video, tests): window size in SDL's points
    // (mouse coordinates) and in pixels (what the UI and the camera use).
    void SetWindowSize(glm::ivec2 points, glm::ivec2 pixels);

    void Handle(const SDL_Event& event);
    void Collect(uint64_t frame, std::vector<TouchEvent>& out) override;
    void Reset() override;

  private:
    void Sizes(uint32_t windowId, glm::vec2& points, glm::vec2& pixels) const;
    int Acquire(std::pair<int64_t, int64_t> key);
    void Release(std::pair<int64_t, int64_t> key, TouchEvent::Kind kind, glm::vec2 position);

    int handlerId_ = 0;
    glm::ivec2 points_{540, 960};
    glm::ivec2 pixels_{540, 960};
    std::map<std::pair<int64_t, int64_t>, int> fingers_;  // (device, finger) → our id; the mouse is (-1, 0)
    std::vector<TouchEvent> pending_;
};

}  // namespace fl
