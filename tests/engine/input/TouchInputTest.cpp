/*
 * Follows touches from raw input to what a game reads each frame. SdlTouchSource turns SDL mouse
 * and finger events into touch events, TouchInput::Refresh takes those due for a frame and gives
 * each touch a phase, a UI hook may claim touches, and the detector follows one of them. Scripted
 * sources replace SDL where timing matters. Frame numbers start at 1 and rise by one per Refresh,
 * which the tests call themselves except where an Engine does it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlEventHub.h"

namespace fl {
namespace {

using Kind = TouchEvent::Kind;

// Mouse positions are in window points counted from the top left. The last argument is the device
// id, which lets a test mark an event as one SDL made from a touch.
SDL_Event MouseButton(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT, uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's points, also
// counted from the top.
SDL_Event Finger(uint32_t type, int64_t finger, float x, float y, int64_t device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The mouse acts as one finger: each step is what SDL sends before a frame and what the frame shows.
TEST(SdlTouchSource, MouseBecomesOneFingerWithPhasesAndBottomLeftPixels) {
    // The hub is used through static calls, so what it holds would carry over between tests. It is
    // cleared here and again at the end.
    SdlEventHub::Clear();
    auto owned = std::make_unique<SdlTouchSource>();
    owned->SetWindowSize({540, 960}, {1080, 1920});  // a high-density window: 2 pixels per point
    TouchInput input(std::move(owned));

    struct Step {
        std::vector<SDL_Event> events;
        int count;
        TouchPhase phase;
        glm::vec2 position;
    };
    // Positions refer to the centre of a point, scaled by 2 and flipped. (100 + 0.5) * 2 = 201 and
    // (960 - 900 - 0.5) * 2 = 119. Two motions in one frame show as one move to the later place,
    // and the right button neither starts nor disturbs a touch.
    const std::vector<Step> steps = {
        {{MouseMotion(10, 10)}, 0, TouchPhase::Began, {}},  // hovering is not a touch
        {{MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900)}, 1, TouchPhase::Began, {201, 119}},
        {{}, 1, TouchPhase::Stationary, {201, 119}},
        {{MouseMotion(110, 890), MouseMotion(120, 880)}, 1, TouchPhase::Moved, {241, 159}},
        {{MouseButton(SDL_MOUSEBUTTONDOWN, 120, 880, SDL_BUTTON_RIGHT)},
         1,
         TouchPhase::Stationary,
         {241, 159}},
        {{MouseButton(SDL_MOUSEBUTTONUP, 130, 870)}, 1, TouchPhase::Ended, {261, 179}},
        {{MouseMotion(140, 860)}, 0, TouchPhase::Began, {}},
    };
    uint64_t frame = 0;
    for (const Step& s : steps) {
        for (const SDL_Event& e : s.events)
            SdlEventHub::Dispatch(e);
        input.Refresh(++frame);
        ASSERT_EQ(input.TouchCount(), s.count) << "frame " << frame;
        // Rows without a touch carry a placeholder phase and position that are not compared.
        if (s.count == 0) continue;
        const Touch& t = input.Touches()[0];
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, s.phase) << "frame " << frame;
        EXPECT_FLOAT_EQ(t.position.x, s.position.x) << "frame " << frame;
        EXPECT_FLOAT_EQ(t.position.y, s.position.y) << "frame " << frame;
        // The start stays at the place of the press through every later phase.
        EXPECT_FLOAT_EQ(t.startPosition.x, 201.0f);
        EXPECT_FLOAT_EQ(t.startPosition.y, 119.0f);
    }
    SdlEventHub::Clear();
}

TEST(SdlTouchSource, FingersGetSmallIdsAndTranslatedEventsCountOnce) {
    SdlTouchSource source;
    source.SetWindowSize({100, 200}, {100, 200});
    // SDL's large finger number becomes id 0. The position is 0.25 * 100 = 25 across and 200 -
    // 0.25 * 200 = 150 up, with no half-pixel shift as for the mouse.
    source.Handle(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    source.Handle(
        MouseButton(SDL_MOUSEBUTTONDOWN, 25, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // SDL's copy
    source.Handle(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));            // mouse's copy
    source.Handle(Finger(SDL_FINGERDOWN, 42, 0.75f, 1.0f));
    source.Handle(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    source.Handle(Finger(SDL_FINGERDOWN, 77, 0.0f, 0.0f));   // reuses the freed id 0
    source.Handle(Finger(SDL_FINGERUP, 12345, 0.0f, 0.0f));  // never went down: ignored

    std::vector<TouchEvent> events;
    source.Collect(1, events);
    // Seven events go in and four come out: both translated copies and the lift of an unknown
    // finger are dropped.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].fingerId, 0);
    EXPECT_EQ(events[0].position, glm::vec2(25, 150));
    EXPECT_EQ(events[1].fingerId, 1);
    // A fraction of 1.0 is the bottom of the window, which becomes 0 once y is counted upwards.
    EXPECT_EQ(events[1].position, glm::vec2(75, 0));
    EXPECT_EQ(events[2].kind, Kind::Up);
    EXPECT_EQ(events[2].fingerId, 0);
    EXPECT_EQ(events[3].fingerId, 0);
    EXPECT_EQ(events[3].position, glm::vec2(0, 200));
}

TEST(SdlTouchSource, LosingFocusCancelsAHeldMouseButton) {
    SdlTouchSource source;
    TouchInput input;
    source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source.Handle(focus);
    source.Handle(MouseButton(SDL_MOUSEBUTTONUP, 5, 5));  // its up arrives later: nothing is left to end
    std::vector<TouchEvent> events;
    source.Collect(1, events);
    // The press and its cancel. The late button-up adds no third event, because the cancel has
    // already closed the touch.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, Kind::Cancel);
}

// Each frame a finger changes phase at most once, so a quick tap is still seen as Began then Ended.
TEST(TouchInput, PhaseChangesSpreadOverFrames) {
    auto owned = std::make_unique<ScriptedTouchSource>();
    // The reference stays good after the move, since moving a unique_ptr hands over the object
    // without relocating it.
    ScriptedTouchSource& script = *owned;
    TouchInput input(std::move(owned));
    script.Down(1, 0, {10, 10});
    script.Move(1, 0, {20, 10});
    script.Up(1, 0, {30, 10});
    script.Down(1, 1, {50, 50});
    script.Move(2, 1, {55, 60});
    script.Cancel(3, 1);

    struct Expect {
        int finger;
        TouchPhase phase;
        glm::vec2 position;
    };
    // Finger 0 goes down, moves and lifts all in frame 1. It shows as Began at {10, 10}, then as
    // Ended at {30, 10} a frame later, and {20, 10} is never seen. A cancel keeps the last
    // position. Ended and cancelled touches are listed for one frame and are gone in the next.
    const std::vector<std::vector<Expect>> frames = {
        {{0, TouchPhase::Began, {10, 10}}, {1, TouchPhase::Began, {50, 50}}},
        {{0, TouchPhase::Ended, {30, 10}}, {1, TouchPhase::Moved, {55, 60}}},
        {{1, TouchPhase::Canceled, {55, 60}}},
        {},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        input.Refresh(f + 1);
        // Equal sizes together with a lookup of each expected finger rule out extra touches.
        ASSERT_EQ(input.Touches().size(), frames[f].size()) << "frame " << f + 1;
        for (const Expect& x : frames[f]) {
            const Touch* t = input.FindTouch(x.finger);
            ASSERT_NE(t, nullptr) << "frame " << f + 1;
            EXPECT_EQ(t->phase, x.phase) << "frame " << f + 1 << " finger " << x.finger;
            EXPECT_EQ(t->position, x.position) << "frame " << f + 1 << " finger " << x.finger;
        }
    }
    EXPECT_EQ(input.FindTouch(0), nullptr);
    // Nothing may be left in the script, so the events held back for a later frame were delivered
    // too.
    EXPECT_TRUE(script.Empty());
}

TEST(TouchInput, RefreshesInThePollPhaseOfTheEngineFrame) {
    Engine engine;
    auto owned = std::make_unique<ScriptedTouchSource>();
    owned->Down(1, 3, {1, 2});
    owned->Wheel(2, 1.5f);
    auto& input = engine.AddSystem<TouchInput>(std::move(owned));
    EXPECT_EQ(TouchInput::Current(), &input);
    engine.Frame(1.0f / 60);
    ASSERT_NE(input.FindTouch(3), nullptr);
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Began);
    // The wheel turn is stamped for frame 2 and must not show early.
    EXPECT_EQ(input.WheelDelta(), 0.0f);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input.WheelDelta(), 1.5f);
    engine.Frame(1.0f / 60);
    // The delta belongs to a single frame and falls back to 0 when no new turn arrives.
    EXPECT_EQ(input.WheelDelta(), 0.0f);
}

TEST(TouchDetector, FollowsOneTouchAndLeavesUiTouchesToTheUi) {
    auto owned = std::make_unique<ScriptedTouchSource>();
    ScriptedTouchSource& script = *owned;
    TouchInput input(std::move(owned));
    // The UI owns whatever begins in the bottom 100 pixels.
    input.SetUiHook([](std::vector<Touch>& touches) {
        // The touch is marked in its first frame from its start position, so moving up to y = 400
        // later doesn't take it away from the UI.
        for (Touch& t : touches)
            if (t.phase == TouchPhase::Began && t.startPosition.y < 100) t.overUi = true;
    });
    const TouchDetector& d = input.Detector();

    script.Down(1, 0, {200, 500});
    script.Down(2, 1, {300, 600});  // a second finger while the first is followed
    script.Up(3, 0, {210, 500});
    script.Down(5, 2, {100, 50});  // begins on the UI
    script.Move(6, 2, {100, 400});
    script.Up(7, 2, {100, 400});
    script.Up(7, 1, {300, 600});

    struct Expect {
        bool inProgress;
        bool overUi;
        int finger;
        TouchPhase phase;
    };
    // In frame 4 finger 1 is still down but isn't picked up, because it began while finger 0 was
    // followed. The current touch then reads as finger 0 and Began, the values of an empty one.
    // Finger 2 is reported as over the UI and never as in progress, even after it leaves the UI
    // area.
    const std::vector<Expect> frames = {
        {true, false, 0, TouchPhase::Began}, {true, false, 0, TouchPhase::Stationary},
        {true, false, 0, TouchPhase::Ended}, {false, false, 0, TouchPhase::Began},
        {false, true, 2, TouchPhase::Began}, {false, true, 2, TouchPhase::Moved},
        {false, true, 2, TouchPhase::Ended}, {false, false, 0, TouchPhase::Began},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        input.Refresh(f + 1);
        const Expect& x = frames[f];
        EXPECT_EQ(d.TouchInProgress(), x.inProgress) << "frame " << f + 1;
        EXPECT_EQ(d.IsTouchOverUi(), x.overUi) << "frame " << f + 1;
        EXPECT_EQ(d.CurrentTouch().fingerId, x.finger) << "frame " << f + 1;
        EXPECT_EQ(d.CurrentTouch().phase, x.phase) << "frame " << f + 1;
    }
}

TEST(TouchDetector, RedetectCancelsHeldTouches) {
    auto owned = std::make_unique<ScriptedTouchSource>();
    ScriptedTouchSource& script = *owned;
    TouchInput input(std::move(owned));
    script.Down(1, 0, {5, 5});
    script.Move(3, 0, {6, 6});  // lost with the dropped touch
    input.Refresh(1);
    // Called between two refreshes. The cancel shows up in the next Refresh and not at once.
    input.Detector().Redetect();
    input.Refresh(2);
    // A cancelled touch counts as in progress for the one frame that reports it, so a reader has a
    // chance to react.
    ASSERT_TRUE(input.Detector().TouchInProgress());
    EXPECT_EQ(input.Detector().CurrentTouch().phase, TouchPhase::Canceled);
    input.Refresh(3);
    // The move stamped for this frame belongs to a finger that is no longer tracked, and it must
    // not bring the touch back.
    EXPECT_FALSE(input.Detector().TouchInProgress());
    EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
}  // namespace fl
