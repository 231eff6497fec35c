#pragma once
#include "engine/core/FrameOrder.h"
#include "engine/core/System.h"

namespace fl {

class Window;

// Polls SDL once a frame, hands every event to SdlEventHub (input, UI and platform listen there) and
// turns a quit or a close of the window into Engine::RequestQuit.
class WindowSystem : public System {
  public:
    static constexpr FramePlace kFramePlace = FramePlace::Window;
    explicit WindowSystem(Window& window) : window_(window) {}
    void PollInput() override;

  private:
    Window& window_;
};

}  // namespace fl
