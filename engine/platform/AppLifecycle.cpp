/*
 * Turns SDL events into the app's shown, pause, focus and quit callbacks. The first registration
 * hooks Handle into SdlEventHub; from then on Handle maps each event to a kind and a value, Change
 * drops repeats, and Deliver calls the handlers of that kind. Handlers and last seen states share
 * one static State, which lasts until Reset.
 */
#include "engine/platform/AppLifecycle.h"

#include <optional>
#include <vector>

#include "engine/platform/SdlEventHub.h"

namespace fl {

namespace {
enum class Kind { Shown, Pause, Focus, Quit };

struct Entry {
    int id;
    Kind kind;
    AppLifecycle::FlagHandler flag;
    AppLifecycle::QuitHandler quit;
};

// Ids start at 1, which leaves 0 to mean "not registered" in hubId. An empty optional means that
// no event has told the state yet.
struct State {
    std::vector<Entry> entries;
    int nextId = 1;
    int hubId = 0;
    std::optional<bool> shown, paused, focused;
    bool quit = false;
};
State& S() {
    static State state;
    return state;
}

int Add(Kind kind, AppLifecycle::FlagHandler flag, AppLifecycle::QuitHandler quit) {
    State& s = S();
    if (!s.hubId) s.hubId = SdlEventHub::AddHandler(AppLifecycle::Handle);
    // A new handler is not told the current state; it hears only of later changes.
    s.entries.push_back({s.nextId, kind, std::move(flag), std::move(quit)});
    return s.nextId++;
}

void Deliver(Kind kind, bool value) {
    // A handler removed during delivery is still called this once, and one added during it waits
    // for the next change.
    const auto snapshot = S().entries;  // a handler may register or remove handlers
    for (const Entry& e : snapshot) {
        if (e.kind != kind) continue;
        if (kind == Kind::Quit) {
            if (e.quit) e.quit();
        } else if (e.flag) {
            e.flag(value);
        }
    }
}

// Passes a state on when it differs from the last one seen (or none was seen yet).
void Change(std::optional<bool>& last, Kind kind, bool value) {
    // An empty optional equals neither true nor false, so the first value seen is passed on.
    if (last == value) return;
    // Stored before delivery, so an event handled from inside a handler is compared with the new
    // state.
    last = value;
    Deliver(kind, value);
}
}  // namespace

int AppLifecycle::OnHiddenShown(FlagHandler handler) {
    return Add(Kind::Shown, std::move(handler), {});
}
int AppLifecycle::OnPause(FlagHandler handler) {
    return Add(Kind::Pause, std::move(handler), {});
}
int AppLifecycle::OnFocus(FlagHandler handler) {
    return Add(Kind::Focus, std::move(handler), {});
}
int AppLifecycle::OnQuit(QuitHandler handler) {
    return Add(Kind::Quit, {}, std::move(handler));
}

void AppLifecycle::Remove(int id) {
    std::erase_if(S().entries, [id](const Entry& e) { return e.id == id; });
}

void AppLifecycle::Handle(const SDL_Event& event) {
    State& s = S();
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            Change(s.paused, Kind::Pause, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            // Entering the foreground without an earlier pause, when paused is empty or false,
            // must not report a resume.
            if (s.paused == true) Change(s.paused, Kind::Pause, false);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // SDL can send both quit events; the flag lets only the first through until Reset.
            if (!s.quit) {
                s.quit = true;
                Deliver(Kind::Quit, true);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                    Change(s.shown, Kind::Shown, true);
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    Change(s.shown, Kind::Shown, false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Change(s.paused, Kind::Pause, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Also sent after un-maximising: only a paused app resumes.
                    if (s.paused == true) Change(s.paused, Kind::Pause, false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Change(s.focused, Kind::Focus, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Change(s.focused, Kind::Focus, false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void AppLifecycle::Reset() {
    State& s = S();
    // Done while hubId is still known, since the next line wipes it. Ids restart at 1 too, so an
    // id from before the reset may match a newer handler.
    if (s.hubId) SdlEventHub::RemoveHandler(s.hubId);
    s = State{};
}

}  // namespace fl
