/*
 * Feeds made-up SDL events through the event hub and checks which application callbacks come out.
 * The lifecycle state and its handlers are global, so the fixture resets them around each test and
 * registers handlers that append a word to a shared list. Comparing that list with the expected
 * words checks the filtering of repeats and the order at once. The last test follows the same
 * events one step further, into the social client.
 */
#include "engine/platform/AppLifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/SdlEventHub.h"
#include "engine/platform/SocialClient.h"

namespace fl {
namespace {

SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
// Window changes share one SDL type and carry their kind in a second field, so they need their own
// helper.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Records every callback as a word, in the order they arrive.
class Lifecycle : public ::testing::Test {
  protected:
    // Reset comes first so that this can run again within a test: without it a second call would
    // register a second set of handlers and every word would be heard twice.
    void SetUp() override {
        AppLifecycle::Reset();
        AppLifecycle::OnHiddenShown([this](bool shown) { heard.push_back(shown ? "shown" : "hidden"); });
        AppLifecycle::OnPause([this](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
        AppLifecycle::OnFocus([this](bool focused) { heard.push_back(focused ? "focus" : "blur"); });
        AppLifecycle::OnQuit([this] { heard.push_back("quit"); });
    }
    // The handlers capture this fixture, so they must be gone before it is destroyed.
    void TearDown() override { AppLifecycle::Reset(); }
    void Send(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events)
            SdlEventHub::Dispatch(e);
    }
    std::vector<std::string> heard;
};

TEST_F(Lifecycle, DeliversEachChangeOnceInOrder) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    };
    // Phones report one change in several ways, so repeats must collapse. In the first case the
    // background event gives "pause" and the minimise after it adds nothing; the foreground event
    // gives "resume" and the restore adds nothing. A resume needs an earlier pause, but a first
    // focus gain is passed on without an earlier loss.
    const Case cases[] = {
        {"phone to background and back",
         {App(SDL_APP_WILLENTERBACKGROUND), Window(SDL_WINDOWEVENT_MINIMIZED),
          Window(SDL_WINDOWEVENT_FOCUS_LOST), App(SDL_APP_DIDENTERFOREGROUND),
          Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"pause", "blur", "resume", "focus"}},
        {"restore without a pause (un-maximise)", {Window(SDL_WINDOWEVENT_RESTORED)}, {}},
        {"foreground without a background", {App(SDL_APP_DIDENTERFOREGROUND)}, {}},
        {"first focus is passed on",
         {Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"focus"}},
        {"hidden and shown",
         {Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_SHOWN)},
         {"hidden", "shown"}},
        {"quit once", {App(SDL_QUIT), App(SDL_APP_TERMINATING), App(SDL_QUIT)}, {"quit"}},
        {"other events are ignored", {App(SDL_KEYDOWN), Window(SDL_WINDOWEVENT_MOVED)}, {}},
    };
    for (const Case& c : cases) {
        // Starts each case from fresh state; otherwise the quit or focus remembered from one case
        // would swallow events in the next.
        SetUp();
        heard.clear();
        Send(c.events);
        EXPECT_EQ(heard, c.expected) << c.name;
    }
}

TEST_F(Lifecycle, ARemovedHandlerHearsNothingAndMayRemoveItselfWhileCalled) {
    int calls = 0;
    // Captured by reference because the handler needs an id that exists only once OnFocus has
    // returned. It is read later, when an event is dispatched.
    int id = 0;
    id = AppLifecycle::OnFocus([&](bool) {
        ++calls;
        AppLifecycle::Remove(id);
    });
    Send({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(calls, 1);
    // The fixture's own focus handler still hears both events, so a removal in the middle of a
    // delivery must not disturb the other handlers.
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "focus"}));
}

TEST_F(Lifecycle, SocialClientInitialisesAtOnceAndHearsTheWindow) {
    SocialClient social;
    EXPECT_FALSE(social.IsInitialized());
    social.ActivateApp();
    EXPECT_EQ(social.Activations(), 0);  // not before it is initialised

    std::vector<bool> first, second;
    bool called = false;
    // The callback runs before Init returns, and the client already counts as initialised inside
    // it, so callers may use it from there.
    social.Init([&] { called = social.IsInitialized(); }, [&](bool shown) { first.push_back(shown); });
    EXPECT_TRUE(called);
    social.ActivateApp();
    EXPECT_EQ(social.Activations(), 1);

    Send({Window(SDL_WINDOWEVENT_HIDDEN)});
    social.Init({}, [&](bool shown) { second.push_back(shown); });  // replaces the handler
    Send({Window(SDL_WINDOWEVENT_SHOWN)});
    // Each handler holds just the change sent while it was installed: the first heard the hide,
    // the second the show.
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, std::vector<bool>{true});
}

}  // namespace
}  // namespace fl
