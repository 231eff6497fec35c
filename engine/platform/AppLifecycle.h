#pragma once
#include <SDL_events.h>

#include <functional>

namespace fl {

// The application's life as the game sees it, from SDL's window and app events:
//  - hidden/shown: the window was hidden or shown;
//  - pause/resume: the app goes to the background (SDL_APP_WILLENTERBACKGROUND, or a minimised
//    desktop window) and comes back (SDL_APP_DIDENTERFOREGROUND, or the window restored);
//  - focus gained/lost; quit (SDL_QUIT or SDL_APP_TERMINATING), once.
// Repeats of the same state are not passed on (a phone sends both the app event and the window one).
// It listens on SdlEventHub from the first registration on.
class AppLifecycle {
  public:
    using FlagHandler = std::function<void(bool)>;
    using QuitHandler = std::function<void()>;

    static int OnHiddenShown(FlagHandler handler);  // argument: shown
    static int OnPause(FlagHandler handler);        // argument: paused (false = resumed)
    static int OnFocus(FlagHandler handler);        // argument: focused
    static int OnQuit(QuitHandler handler);
    static void Remove(int id);

    static void Handle(const SDL_Event& event);
    // Forgets handlers and remembered states, and stops listening (tests, and the app at exit).
    static void Reset();
};

}  // namespace fl
