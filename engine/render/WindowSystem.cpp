/*
 * Drains SDL's event queue on each poll, so no event waits for the next frame, and dispatches each
 * one before testing it for a quit.
 */
#include "engine/render/WindowSystem.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/platform/SdlEventHub.h"
#include "engine/render/Window.h"

namespace fl {

void WindowSystem::PollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        SdlEventHub::Dispatch(event);
        // Matching the window's ID keeps closing some other SDL window from ending the program.
        const bool closed = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                            event.window.windowID == SDL_GetWindowID(window_.Handle());
        if (event.type == SDL_QUIT || closed) Engine::Current().RequestQuit();
    }
}

}  // namespace fl
