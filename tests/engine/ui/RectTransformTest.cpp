/*
 * Builds small UI trees with a test rig, lays them out and compares the resulting screen
 * rectangles with numbers worked out by hand. Positions and sizes are set in canvas units,
 * multiplied by the canvas scale and read back in screen pixels, with y growing upwards from the
 * bottom-left corner. Layout is what refreshes the rectangles, so a change to a transform, the
 * screen size or the safe area shows only after another Layout call or a rig frame. The later
 * tests cover how the canvas picks its scale, and labels that follow a point in the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/UiTestRig.h"

namespace fl {
namespace {

// Compares in screen pixels, after the canvas scale, so expected values in the callers are already
// scaled.
void ExpectRect(const RectTransform& r, glm::vec2 min, glm::vec2 size, const std::string& what) {
    RectTransform::Rect s = r.ScreenRect();
    EXPECT_NEAR(s.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(s.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(s.size.x, size.x, 1e-3f) << what;
    EXPECT_NEAR(s.size.y, size.y, 1e-3f) << what;
}

// The canvas is 1080 × 1920 units on a 540 × 960 screen: screen pixels are half the units.
TEST(RectTransform, AnchorsAndPivotsPlaceRectanglesInTheParent) {
    test::UiTestRig rig;
    RectTransform* canvas = rig.Canvas();
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec2 screenMin, screenSize;
    };
    // Top-right case: the anchor is (1080, 1920), the offset puts the pivot at (1070, 1900), and a
    // pivot of (1, 1) puts the lower corner at (970, 1850), which is (485, 925) in pixels. In the
    // stretched case the size is added to the anchor span, giving a width of 1080 - 100 = 980
    // units, or 490 pixels.
    const Case cases[] = {
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {5, 10}, {50, 25}},
        {"top-right corner pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {485, 925}, {50, 25}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455}, {100, 50}},
        {"top-left, pivot at top", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 100}, {0, 910}, {150, 50}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-100, 200}, {25, 855}, {490, 100}},
        {"pivot off centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 0.75f},
         {0, 0},
         {200, 100},
         {245, 442.5f},
         {100, 50}},
    };
    std::vector<RectTransform*> rects;
    for (const Case& c : cases) {
        RectTransform* r = rig.Rect(c.name, canvas, c.anchorMin, c.pivot, c.position, c.size);
        // The rig's helper is given only one anchor, so the stretched case gets its far anchor
        // here.
        r->SetAnchors(c.anchorMin, c.anchorMax);
        rects.push_back(r);
    }
    RectTransform* stretched = rig.Rect("stretched with margins", canvas, {0, 0}, {0.5f, 0.5f}, {}, {});
    // The margins are left, bottom, right and top: 1080 - 20 - 60 = 1000 units wide and 1920 - 40
    // - 80 = 1800 high, halved to 500 by 900 pixels.
    stretched->Stretch({20, 40, 60, 80});
    // A child anchored to its parent's bottom-right corner, its own bottom-left at the anchor.
    RectTransform* child = rig.Rect("child", rects[2], {1, 0}, {0, 0}, {5, 5}, {10, 10});

    rig.ui->Layout();
    for (size_t i = 0; i < std::size(cases); ++i)
        ExpectRect(*rects[i], cases[i].screenMin, cases[i].screenSize, cases[i].name);
    ExpectRect(*stretched, {10, 20}, {500, 900}, "stretched with margins");
    // The parent's bottom-right corner is at (640, 910) units; adding (5, 5) and halving gives
    // (322.5, 457.5).
    ExpectRect(*child, {322.5f, 457.5f}, {5, 5}, "child");
    EXPECT_FLOAT_EQ(rects[2]->GetRect().size.x, 200.0f);  // the rect itself stays in canvas units

    // Scale and turn about the pivot, carried down to children.
    rects[2]->transform().SetLocalScale({2, 2, 1});
    rig.ui->Layout();
    ExpectRect(*rects[2], {170, 430}, {200, 100}, "scaled");
    // The child sits (52.5, -22.5) pixels from the parent's pivot at (270, 480). Doubling that
    // offset to (105, -45) gives (375, 435), so the parent's scale moves the child as well as
    // enlarging it.
    ExpectRect(*child, {375, 435}, {10, 10}, "child of scaled");
    rects[2]->transform().SetLocalScale({1, 1, 1});
    rects[2]->transform().SetLocalEulerAngles({0, 0, 90});
    rig.ui->Layout();
    // A quarter turn about the centre swaps width and height, so the 100 by 50 rectangle becomes
    // 50 by 100 around the same middle.
    ExpectRect(*rects[2], {245, 430}, {50, 100}, "turned");

    // A zero scale leaves nothing to hit, and inactive objects are not laid out.
    rects[0]->transform().SetLocalScale({0, 0, 1});
    rects[1]->gameObject()->SetActive(false);
    rig.ui->Layout();
    EXPECT_FALSE(rects[0]->LaidOut());
    EXPECT_FALSE(rects[1]->LaidOut());
    EXPECT_TRUE(rects[3]->LaidOut());
}

TEST(RectTransform, RectanglesAreCurrentAfterEveryFrameWithoutAWindow) {
    test::UiTestRig rig;
    RectTransform *bar = rig.Rect("Bar", rig.Canvas(), {0, 0}, {0, 0}, {}, {}), *marker = nullptr;
    bar->SetAnchors({0.1f, 0.5f}, {0.9f, 0.5f});
    // With x anchors apart, a size of 0 means exactly the anchor span; with y anchors equal, 40 is
    // the whole height.
    bar->SetSizeDelta({0, 40});
    EXPECT_FALSE(bar->LaidOut());
    rig.Frames(1);
    ASSERT_TRUE(bar->LaidOut());
    EXPECT_FLOAT_EQ(bar->GetRect().size.x, 864.0f);  // 80% of the 1080-unit canvas
    // The offset is read from the bar's laid-out width, so the marker can only be made after the
    // first frame: 864 / 4 = 216 units.
    marker = rig.Rect("Marker", bar, {0, 0.5f}, {0.5f, 0.5f}, {bar->GetRect().size.x / 4, 0}, {4, 40});
    rig.Frames(1);
    EXPECT_NEAR(marker->ScreenRect().Center().x, (108 + 216) * 0.5f, 1e-3f);
}

TEST(Canvas, ScaleMatchesTheReferenceBetweenWidthAndHeight) {
    test::UiTestRig rig;
    RectTransform* canvasRect = rig.Canvas();
    auto* canvas = canvasRect->GetComponent<Canvas>();
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    };
    // A match of 0 follows the width and 1 the height. Halfway, the ratios 1 and 0.5625 combine as
    // a geometric mean, sqrt(1 * 0.5625) = 0.75; a plain average would give 0.78125 and fail.
    const Case cases[] = {{{540, 960}, 0.5f, 0.5f},
                          {{1080, 1080}, 0.0f, 1.0f},
                          {{1080, 1080}, 1.0f, 0.5625f},
                          {{1080, 1080}, 0.5f, 0.75f}};
    for (const Case& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactorFor(c.screen), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " " << c.match;
    }
    canvas->SetMatchWidthOrHeight(0.5f);
    rig.ui->SetScreenSize({1080, 1080});
    rig.ui->Layout();
    // The canvas grows to fill the screen at that scale: 1080 / 0.75 = 1440 units on both sides.
    EXPECT_NEAR(canvasRect->GetRect().size.x, 1440.0f, 1e-2f);
    EXPECT_NEAR(canvasRect->GetRect().size.y, 1440.0f, 1e-2f);
}

TEST(Canvas, MatchingTheShortSideKeepsPanelsOneSizeUprightAndTurned) {
    test::UiTestRig rig;
    RectTransform* canvasRect = rig.Canvas();
    canvasRect->GetComponent<Canvas>()->SetMatchShortSide(true);
    RectTransform* panel = rig.Rect("Panel", canvasRect, {0, 1}, {0, 1}, {24, -24}, {600, 110});
    for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{540, 1170}, glm::ivec2{960, 540}}) {
        rig.ui->SetScreenSize(screen);
        rig.ui->Layout();
        const float shortSide = static_cast<float>(std::min(screen.x, screen.y));
        // The short side spans 1080 units whichever way the screen is turned, so the scale stays
        // 0.5 and a 960 by 540 screen is 1080 * 960 / 540 = 1920 units wide.
        EXPECT_NEAR(canvasRect->GetRect().size.x, 1080.0f * screen.x / shortSide, 1e-2f) << screen.x;
        ExpectRect(*panel, {12, screen.y - 12 - 55.0f}, {300, 55}, std::to_string(screen.x) + " wide");
    }
}

TEST(SafeArea, KeepsItsRectangleClearOfTheScreensUnsafeEdges) {
    test::UiTestRig rig;
    RectTransform* canvasRect = rig.Canvas();
    RectTransform* safe = rig.Rect("Safe", canvasRect, {0, 0}, {0, 0}, {}, {});
    // The rectangle was given no size of its own; this component makes it fill the screen minus
    // the insets.
    safe->gameObject()->AddComponent<SafeArea>();
    RectTransform* corner = rig.Rect("Corner", safe, {0, 1}, {0, 1}, {0, 0}, {100, 100});
    RectTransform* backdrop = rig.Rect("Backdrop", canvasRect, {0, 0}, {0, 0}, {}, {});
    backdrop->Stretch();
    rig.ui->SetSafeAreaInsets({10, 34, 0, 44});  // left, bottom, right, top, in pixels
    rig.ui->Layout();
    ExpectRect(*safe, {10, 34}, {530, 960 - 34 - 44}, "the safe rectangle");
    ExpectRect(*corner, {10, 960 - 44 - 50}, {50, 50}, "a panel in its top-left corner");
    ExpectRect(*backdrop, {0, 0}, {540, 960}, "a backdrop outside it reaches the edges");
    rig.ui->SetSafeAreaInsets({});
    rig.ui->Layout();
    ExpectRect(*safe, {0, 0}, {540, 960}, "no insets, the whole screen");
}

TEST(Canvas, WorldLabelsFollowTheCameraAndHideBehindIt) {
    test::UiTestRig rig;
    GameObject* camObject = GameObject::Create("Camera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetPixelSize({540, 960});

    GameObject* unit = GameObject::Create("Unit");
    unit->transform().SetPosition({0, 0, 10});
    GameObject* label = GameObject::Create("Label", unit);
    label->transform().SetLocalPosition({0, 2, 0});
    auto* rect = label->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 100});
    // The pivot at the middle of the bottom edge makes the label stand on its world point, centred
    // left to right.
    rect->SetPivot({0.5f, 0.0f});
    auto* canvas = label->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::Mode::WorldSpace);

    rig.ui->Layout();
    glm::vec3 at = camera->WorldToScreenPoint({0, 2, 10});
    ASSERT_TRUE(rect->LaidOut());
    ExpectRect(*rect, {at.x - 50, at.y}, {100, 50}, "label over the unit");

    // The factor is 5 / 10 = 0.5 with distance taken as depth along the view. The straight line to
    // a point 2 units up is about 10.2 long and would miss the tolerance.
    canvas->SetReferenceDistance(5.0f);  // twice as far as the reference: half as large
    rig.ui->Layout();
    ExpectRect(*rect, {at.x - 25, at.y}, {50, 25}, "label shrunk with distance");

    unit->transform().SetPosition({0, 0, -10});
    rig.ui->Layout();
    EXPECT_FALSE(rect->LaidOut());
}

}  // namespace
}  // namespace fl
