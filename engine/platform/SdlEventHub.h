#pragma once
#include <SDL_events.h>

#include <functional>
#include <vector>

namespace fl {

// The window polls SDL once a frame and hands every event to the modules that listen here
// (input, UI, the application's background/foreground and focus handling).
class SdlEventHub {
  public:
    using Handler = std::function<void(const SDL_Event&)>;
    static int AddHandler(Handler handler);  // returns an id for RemoveHandler
    static void RemoveHandler(int id);
    static void Dispatch(const SDL_Event& event);
    static void Clear();
};

}  // namespace fl
