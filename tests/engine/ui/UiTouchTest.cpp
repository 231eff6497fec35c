/*
 * Follows touches from their source to the widgets and checks who owns them: a touch that begins
 * on a touch target belongs to the UI until it ends, and one that begins elsewhere belongs to the
 * map. ButtonScene counts clicks and RunAndWatch records what the touch detector reports to the
 * map after each frame. Scripted drags advance as frames run, so a test queues a drag first and
 * then steps through it. One test uses SDL events on a bare engine instead, and others cover
 * destroyed objects, click sounds, camera panning and the slider.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/input/CameraDragPinch.h"
#include "engine/platform/SdlEventHub.h"
#include "engine/render/Camera.h"
#include "support/UiTestRig.h"

namespace fl {
namespace {

// A 200 × 100 unit button in the middle of the screen: pixels 220..320 × 455..505.
struct ButtonScene {
    test::UiTestRig rig;
    RectTransform* canvas = rig.Canvas();
    Button* button = rig.MakeButton("Button", canvas, {0, 0}, {200, 100});
    int clicks = 0;
    ButtonScene() {
        // The listener writes to this scene's counter through this, so the scene must not be
        // copied or moved.
        button->AddListener([this] { ++clicks; });
    }
};

// Which frames the map saw a touch in progress, and whether the UI claimed it.
struct Seen {
    int mapFrames = 0;
    int uiFrames = 0;
};

Seen RunAndWatch(test::UiTestRig& rig, int frames) {
    Seen seen;
    for (int i = 0; i < frames; ++i) {
        // The detector is read after the frame, when that frame's touch has been handled. Reading
        // it first would report the frame before.
        rig.Frames(1);
        const TouchDetector& d = rig.input->Detector();
        if (d.TouchInProgress()) ++seen.mapFrames;
        if (d.IsTouchOverUi()) ++seen.uiFrames;
    }
    return seen;
}

TEST(UiTouch, AButtonOwnsTheTouchThatBeganOnIt) {
    struct Case {
        const char* name;
        std::function<void(ButtonScene&)> setup;
        std::vector<glm::vec2> path;
        int clicks;
        bool mapSeesIt;
    };
    // The button spans 220..320 × 455..505, so the first two points lie on it and {100, 100} lies
    // well outside.
    const glm::vec2 on{270, 480}, alsoOn{300, 490}, off{100, 100};
    const std::vector<Case> cases = {
        {"tap", [](ButtonScene&) {}, {on, on}, 1, false},
        {"press, wander inside, release", [](ButtonScene&) {}, {on, alsoOn, on}, 1, false},
        {"press, leave, release outside", [](ButtonScene&) {}, {on, off, off}, 0, false},
        {"press, leave, come back, release", [](ButtonScene&) {}, {on, off, alsoOn}, 1, false},
        {"begin on the map, release on the button", [](ButtonScene&) {}, {off, on, on}, 0, true},
        {"not interactable: still blocks, never clicks",
         [](ButtonScene& s) { s.button->SetInteractable(false); },
         {on, on},
         0,
         false},
        {"group lets touches through",
         [](ButtonScene& s) { s.canvas->gameObject()->AddComponent<CanvasGroup>()->SetBlocksTouches(false); },
         {on, on},
         0,
         true},
        {"group not interactable",
         [](ButtonScene& s) { s.canvas->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); },
         {on, on},
         0,
         false},
        {"image not a touch target",
         [](ButtonScene& s) { s.button->GetComponent<UiImage>()->SetTouchTarget(false); },
         {on, on},
         0,
         true},
        {"button hidden",
         [](ButtonScene& s) { s.button->gameObject()->SetActive(false); },
         {on, on},
         0,
         true},
        {"drawn over by a panel",
         [](ButtonScene& s) {
             // 400 units are 200 pixels here, so the panel covers 170..370 × 380..580 and hides
             // the whole button. It is added later and so drawn on top, and it takes the touch
             // without passing it to the button.
             RectTransform* panel = s.rig.Rect("Panel", s.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
             panel->gameObject()->AddComponent<UiImage>();
         },
         {on, on},
         0,
         false},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        c.setup(s);
        s.rig.Drag(1, c.path);
        // The drag moves on by one point a frame; the extra frame lets the release be handled.
        Seen seen = RunAndWatch(s.rig, static_cast<int>(c.path.size()) + 1);
        EXPECT_EQ(s.clicks, c.clicks) << c.name;
        EXPECT_EQ(seen.mapFrames > 0, c.mapSeesIt) << c.name;
        // With the line above, this says that a touch has one owner: the UI saw it exactly when
        // the map did not.
        EXPECT_EQ(seen.uiFrames > 0, !c.mapSeesIt) << c.name;
    }
}

TEST(UiTouch, ReleasingAfterTheButtonBecameUnusableDoesNotClick) {
    struct Case {
        const char* name;
        std::function<void(ButtonScene&)> midway;
    };
    const Case cases[] = {
        {"interactable switched off", [](ButtonScene& s) { s.button->SetInteractable(false); }},
        {"object deactivated", [](ButtonScene& s) { s.button->gameObject()->SetActive(false); }},
        {"object destroyed", [](ButtonScene& s) { GameObject::Destroy(s.button->gameObject()); }},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        // Three equal points keep the finger still on the button, so that a missing click can't be
        // blamed on the finger having left.
        s.rig.Drag(1, {{270, 480}, {270, 480}, {270, 480}});
        s.rig.Frames(1);
        // Confirms that the press arrived before the change midway; otherwise zero clicks would
        // prove nothing.
        EXPECT_TRUE(s.button->IsPressed()) << c.name;
        c.midway(s);
        // In the "destroyed" case the button is gone after these frames, so the checks below read
        // the counter and the detector but not the button.
        s.rig.Frames(3);
        EXPECT_EQ(s.clicks, 0) << c.name;
        EXPECT_FALSE(s.rig.input->Detector().TouchInProgress()) << c.name;
    }
}

TEST(UiTouch, PressedButtonShowsItsTintAndListenersMayDestroyIt) {
    ButtonScene s;
    auto* image = s.button->GetComponent<UiImage>();
    // Runs after the counting listener of ButtonScene, from inside the button's own click. The
    // button must get through the destruction of its object while it is still calling listeners.
    s.button->AddListener([&s] { GameObject::Destroy(s.button->gameObject()); });
    s.rig.Drag(1, {{270, 480}, {100, 100}, {270, 480}, {270, 480}});
    s.rig.Frames(1);
    EXPECT_LT(image->Tint().x, 1.0f);  // pressed
    s.rig.Frames(1);
    EXPECT_FLOAT_EQ(image->Tint().x, 1.0f);  // finger slid off
    // The finger comes back and lifts on the button, which clicks and destroys it. The image
    // pointer must not be read after this.
    s.rig.Frames(3);
    EXPECT_EQ(s.clicks, 1);
}

// The whole road: SDL mouse events through the event hub, the touch list, the UI and the button.
TEST(UiTouch, InstalledUiClicksFromSdlMouseEvents) {
    Engine engine;
    // Install has to set up the touch input as well, since no rig does it here.
    UiSystem& ui = UiSystem::Install(engine);
    ASSERT_NE(TouchInput::Current(), nullptr);
    EXPECT_EQ(&UiSystem::Install(engine), &ui);  // a second install changes nothing
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Button", canvasObject);
    go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    go->AddComponent<UiImage>();
    int clicks = 0;
    go->AddComponent<Button>()->AddListener([&] { ++clicks; });
    (void)canvas;

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 270;
    e.button.y = 480;  // top-left origin: the middle of the default 540 × 960 window
    // Press and release are dispatched before separate frames, so the UI sees the finger down for
    // one frame. The release reuses the event and with it the button and position.
    SdlEventHub::Dispatch(e);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(TouchInput::Current()->Detector().IsTouchOverUi());
    e.type = SDL_MOUSEBUTTONUP;
    SdlEventHub::Dispatch(e);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(clicks, 1);
}

// A scene unload destroys objects at once, between the UI's layouts.
TEST(UiTouch, HitTestsNeverSeeObjectsDestroyedSinceTheLastLayout) {
    ButtonScene s;
    DrawList2D list;
    // Building the list lays out the UI, so the button is certainly among the rectangles that a
    // hit test looks through.
    s.rig.ui->BuildDrawList(list, {540, 960});
    EXPECT_TRUE(s.rig.ui->IsOverUi({270, 480}));
    // No frame and no layout follow, so the hit test meets a list made while the button still
    // existed and must not touch the freed object.
    s.rig.engine.GetWorld().DestroyImmediate(s.button->gameObject());
    EXPECT_FALSE(s.rig.ui->IsOverUi({270, 480}));
}

TEST(UiTouch, ClickSoundsFollowTheMuteSwitch) {
    ButtonScene s;
    int sounds = 0;
    s.button->SetClickSound([&] { ++sounds; });
    s.rig.Drag(1, {{270, 480}, {270, 480}});
    s.rig.Frames(3);
    UiSystem::SetSoundsMuted(true);
    s.rig.Drag(4, {{270, 480}, {270, 480}});
    s.rig.Frames(3);
    // The switch is static and outlives this scene; left on, it would silence tests that run later
    // in the same process.
    UiSystem::SetSoundsMuted(false);
    EXPECT_EQ(s.clicks, 2);
    // Both taps click, but just the first one sounds: muting leaves the click itself alone.
    EXPECT_EQ(sounds, 1);
}

TEST(UiTouch, TheCameraDoesNotPanUnderAButton) {
    ButtonScene s;
    GameObject* camObject = GameObject::Create("Camera");
    camObject->transform().SetPosition({0, 10, -7});
    camObject->transform().SetEulerAngles({55, 0, 0});
    camObject->AddComponent<Camera>();
    camObject->AddComponent<CameraDragPinch>();
    // Starts on the button and then leaves it for open map. The camera must stay put for the whole
    // drag, since ownership is settled where the finger went down.
    s.rig.Drag(1, {{270, 480}, {400, 700}, {450, 800}});
    s.rig.Frames(4);
    EXPECT_EQ(camObject->transform().Position(), glm::vec3(0, 10, -7));
    s.rig.Drag(5, {{100, 100}, {150, 300}, {200, 400}});  // the same drag from the map does pan
    s.rig.Frames(4);
    EXPECT_NE(camObject->transform().Position(), glm::vec3(0, 10, -7));
}

TEST(UiTouch, SliderFollowsTheFinger) {
    test::UiTestRig rig;
    RectTransform* canvas = rig.Canvas();
    RectTransform* bar = rig.Rect("Slider", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 40});  // px 70..470
    bar->gameObject()->AddComponent<UiImage>();
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    RectTransform* fill = rig.Rect("Fill", bar, {0, 0}, {0, 0}, {}, {});
    slider->SetFillRect(fill);
    slider->SetRange(0, 10);
    std::vector<float> told;
    slider->AddListener([&](float v) { told.push_back(v); });

    // The bar is 400 pixels wide from x 70: 170 gives 100/400 of the range 0..10, so 2.5; 370
    // gives 300/400, so 7.5; 600 would give 13.25 and is cut to 10.
    rig.Drag(1, {{170, 480}, {370, 900}, {600, 480}, {600, 480}});
    rig.Frames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);  // only x counts while held
    rig.Frames(2);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);  // clamped past the end
    // Three values for four points: the repeated last point and the release leave the value at 10,
    // so listeners are not told again.
    EXPECT_EQ(told, (std::vector<float>{2.5f, 7.5f, 10.0f}));
    EXPECT_EQ(fill->AnchorMax(), glm::vec2(1, 1));

    slider->SetValueWithoutNotify(4);
    // The fill shows the value through its right anchor: 4 in the range 0..10 is 0.4 of the bar.
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.4f);
    slider->SetWholeNumbers(true);
    slider->SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 7.0f);
    // NaN fails every comparison and can slip through a plain clamp, so the slider must turn it
    // into a number in its range, here 0.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

}  // namespace
}  // namespace fl
