/*
 * Checks that the UI's cached layout cannot be told apart from a full one, and that it does no
 * more work than a change calls for. Scenes are built on a test rig, changed through the ordinary
 * setters and drawn to a vertex list, which is compared bit for bit with the list drawn after the
 * layout has been marked stale. The layout counters show how much was redone, so a test reads them
 * before the change and again before it asks for a fresh drawing. Screen points have y growing
 * upwards, so {30, 870} lies near the top left of the 600 × 900 screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/UiTestRig.h"

namespace fl {
namespace {

// Exact equality: a stale layout moves vertices by far more, and a fresh one must match to the bit.
::testing::AssertionResult SameList(const DrawList2D& a, const DrawList2D& b) {
    // The sizes are settled first because the loops below index both lists by the length of the
    // first. The message gives vertex counts only, so two equal numbers in it mean that the
    // indices or the number of batches differ.
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices ||
        a.batches.size() != b.batches.size())
        return ::testing::AssertionFailure()
               << a.vertices.size() << " vertices against " << b.vertices.size();
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const Vertex2D &va = a.vertices[i], &vb = b.vertices[i];
        if (va.position != vb.position || va.uv != vb.uv || va.color != vb.color)
            return ::testing::AssertionFailure()
                   << "vertex " << i << " at " << va.position.x << "," << va.position.y << " against "
                   << vb.position.x << "," << vb.position.y;
    }
    // Batches are compared in order, so the same quads drawn in another texture grouping count as
    // a difference even when every vertex agrees.
    for (size_t i = 0; i < a.batches.size(); ++i)
        if (a.batches[i].texture != b.batches[i].texture ||
            a.batches[i].firstIndex != b.batches[i].firstIndex ||
            a.batches[i].indexCount != b.batches[i].indexCount)
            return ::testing::AssertionFailure() << "batch " << i;
    return ::testing::AssertionSuccess();
}

// A HUD of two overlay canvases: a safe-area panel with a group, an icon, a label and a second panel
// beside it, a hidden badge, and a popup canvas over the first.
constexpr glm::ivec2 kScreen{600, 900};

// The initialisers run in the order of declaration: the rig must stay first, and each parent must
// stand above its children, since every line uses pointers set by earlier ones. The popup canvas
// comes after the HUD's and covers it until its sort order is changed.
struct Hud {
    test::UiTestRig rig;
    RectTransform* canvasRect = rig.Canvas("Hud");
    Canvas* canvas = canvasRect->GetComponent<Canvas>();
    RectTransform* safe = rig.Rect("Safe", canvasRect, {0, 0}, {0, 0}, {}, {});
    RectTransform* panel = rig.Rect("Panel", safe, {0, 1}, {0, 1}, {20, -20}, {400, 200});
    RectTransform* icon = rig.Rect("Icon", panel, {0, 0.5f}, {0, 0.5f}, {10, 0}, {80, 80});
    RectTransform* label = rig.Rect("Label", panel, {0, 0}, {0, 0}, {}, {});
    RectTransform* second = rig.Rect("Second", safe, {1, 1}, {1, 1}, {-20, -20}, {300, 150});
    RectTransform* badge = rig.Rect("Badge", second, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60, 60});
    RectTransform* popupRect = rig.Canvas("Popup");
    Canvas* popup = popupRect->GetComponent<Canvas>();
    RectTransform* sheet = rig.Rect("Sheet", popupRect, {0, 1}, {0, 1}, {0, 0}, {500, 300});
    CanvasGroup* group = nullptr;
    UiImage* iconImage = nullptr;
    UiText* text = nullptr;

    Hud() {
        safe->gameObject()->AddComponent<SafeArea>();
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        Image(panel, {0.2f, 0.2f, 0.2f, 1});
        iconImage = Image(icon, {1, 0.8f, 0, 1});
        label->Stretch({100, 10, 10, 10});
        text = label->gameObject()->AddComponent<UiText>();
        text->SetText("Wood 12");
        Image(second, {0, 0, 1, 1});
        Image(badge, {1, 0, 0, 1});
        // Built with its image but switched off, so that the "activated" case has something to
        // bring into the picture.
        badge->gameObject()->SetActive(false);
        Image(sheet, {0, 1, 0, 1});
        // Not the reference's shape, so that every way of matching it scales differently.
        rig.ui->SetScreenSize(kScreen);
        rig.Frames(1);
    }
    // Static and public, so the cases below and LabelledUnits can give rectangles of their own a
    // plain coloured graphic.
    static UiImage* Image(RectTransform* rect, glm::vec4 colour) {
        auto* image = rect->gameObject()->AddComponent<UiImage>();
        image->SetColor(colour);
        return image;
    }
    // The window size goes in with the draw call, so a test can resize the screen just by drawing
    // for another size.
    DrawList2D Draw(glm::ivec2 window = kScreen) {
        DrawList2D list;
        rig.ui->BuildDrawList(list, window);
        return list;
    }
    // The same frame laid out from scratch, whatever the system thinks has changed.
    DrawList2D DrawFresh(glm::ivec2 window = kScreen) {
        // This must come before the draw, which then cannot reuse any rectangle. It costs a full
        // layout, so counters read earlier no longer hold afterwards.
        RectTransform::NoteLayoutChange();
        return Draw(window);
    }
};

// Each case is checked twice. The drawing must differ from the one before, or a change that does
// nothing would pass; and it must equal a fresh layout, or a change that updates only some of the
// rectangles would pass.
TEST(UiSystem, EveryKindOfChangeShowsAtTheNextFrameAsAFreshLayoutDrawsIt) {
    struct Case {
        const char* name;
        std::function<void(Hud&)> change;
        // Only the resize case sets this. Its change function is empty, and the new size reaches
        // the system through the draw after the change.
        glm::ivec2 window = kScreen;
    };
    const Case cases[] = {
        {"screen resized", [](Hud&) {}, {540, 960}},
        {"safe area",
         [](Hud& h) {
             h.rig.ui->SetSafeAreaInsets({20, 30, 0, 44});
         }},
        {"rect moved",
         [](Hud& h) {
             h.icon->SetAnchoredPosition({40, 10});
         }},
        {"rect resized",
         [](Hud& h) {
             h.panel->SetSizeDelta({500, 240});
         }},
        {"anchors",
         [](Hud& h) {
             h.panel->SetAnchors({0, 0.5f}, {0.5f, 1});
         }},
        {"pivot",
         [](Hud& h) {
             h.icon->SetPivot({1, 1});
         }},
        {"placed afresh",
         [](Hud& h) {
             h.second->Place({0, 0}, {0, 0}, {5, 5}, {100, 100});
         }},
        {"scaled",
         [](Hud& h) {
             // Scale goes through the plain transform and not through a RectTransform setter, so
             // the layout has to notice changes made there as well. The next case does the same
             // with rotation.
             h.panel->transform().SetLocalScale({1.5f, 1.5f, 1});
         }},
        {"turned",
         [](Hud& h) {
             h.icon->transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"text changed", [](Hud& h) { h.text->SetText("Wood 13"); }},
        {"deactivated", [](Hud& h) { h.icon->gameObject()->SetActive(false); }},
        {"parent deactivated", [](Hud& h) { h.panel->gameObject()->SetActive(false); }},
        {"activated", [](Hud& h) { h.badge->gameObject()->SetActive(true); }},
        {"reparented", [](Hud& h) { h.icon->transform().SetParent(&h.second->transform(), false); }},
        {"sibling order", [](Hud& h) { h.second->transform().SetSiblingIndex(0); }},
        {"destroyed", [](Hud& h) { GameObject::Destroy(h.icon->gameObject()); }},
        {"graphic disabled", [](Hud& h) { h.iconImage->SetEnabled(false); }},
        {"group faded", [](Hud& h) { h.group->SetAlpha(0.5f); }},
        {"group added", [](Hud& h) { h.second->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.0f); }},
        {"new rectangle",
         [](Hud& h) {
             Hud::Image(h.rig.Rect("New", h.safe, {0.5f, 0}, {0.5f, 0}, {0, 50}, {90, 90}), {1, 1, 1, 1});
         }},
        {"canvas match", [](Hud& h) { h.canvas->SetMatchWidthOrHeight(0.0f); }},
        {"canvas reference",
         [](Hud& h) {
             h.canvas->SetReferenceResolution({720, 1280});
         }},
        {"canvas short side", [](Hud& h) { h.canvas->SetMatchShortSide(true); }},
        {"canvas sort order", [](Hud& h) { h.popup->SetSortOrder(-1); }},
        {"canvas disabled", [](Hud& h) { h.popup->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        // A new HUD for each case, so that no change can hide behind a layout the previous case
        // caused, and the case that destroys the icon leaves no dangling pointer to a later one.
        Hud hud;
        // Drawing here also brings the layout up to date, so whatever is redone later is owed to
        // the change alone.
        const DrawList2D before = hud.Draw();
        c.change(hud);
        hud.rig.Frames(1);
        const DrawList2D after = hud.Draw(c.window);
        EXPECT_FALSE(SameList(before, after)) << c.name << ": the change should show";
        // The fresh drawing is made last: made any earlier, it would repair a stale layout before
        // it could be caught.
        EXPECT_TRUE(SameList(after, hud.DrawFresh(c.window))) << c.name;
    }
}

TEST(UiSystem, AnUnchangedUiIsNotLaidOutAgain) {
    Hud hud;
    UiSystem& ui = *hud.rig.ui;
    const DrawList2D first = hud.Draw();
    const uint64_t passes = ui.FullLayouts(), rects = ui.RectsLaidOut();
    // Guards the equalities below, which would hold for a counter that never moves.
    ASSERT_GT(rects, 0u);
    // Frames, draws and hit tests on the same UI; setters given the values they hold change nothing.
    hud.panel->SetSizeDelta(hud.panel->SizeDelta());
    hud.group->SetAlpha(hud.group->Alpha());
    hud.icon->transform().SetLocalScale(hud.icon->transform().LocalScale());
    hud.rig.Frames(3);
    EXPECT_TRUE(SameList(first, hud.Draw()));
    // The popup's sheet lies under this point, so a hit shows that the test really searched the
    // layout while the counters stood still.
    EXPECT_NE(ui.HitTest({30, 870}), nullptr);
    EXPECT_EQ(ui.FullLayouts(), passes);
    EXPECT_EQ(ui.RectsLaidOut(), rects);

    // One change, one layout, however often the frame asks afterwards.
    hud.icon->SetAnchoredPosition({30, 0});
    hud.rig.Frames(1);
    EXPECT_EQ(ui.FullLayouts(), passes + 1);
    // The number of rectangles in the pass is not fixed here, only that the draw, the hit test and
    // the explicit layout after it add none.
    const uint64_t afterChange = ui.RectsLaidOut();
    hud.Draw();
    ui.HitTest({30, 870});
    ui.Layout();
    EXPECT_EQ(ui.FullLayouts(), passes + 1);
    EXPECT_EQ(ui.RectsLaidOut(), afterChange);
}

TEST(UiSystem, HitTestsSeeARectangleMovedSinceTheLastFrame) {
    Hud hud;
    Graphic* sheet = hud.sheet->GetComponent<Graphic>();
    const glm::vec2 corner{30, 870};  // on the sheet, over the panel
    ASSERT_EQ(hud.rig.ui->HitTest(corner), sheet);
    // No frame is run between this move and the hit test, so the hit test itself has to bring the
    // layout up to date.
    hud.sheet->SetAnchoredPosition({300, -500});
    EXPECT_EQ(hud.rig.ui->HitTest(corner), hud.panel->GetComponent<Graphic>());
    hud.popup->gameObject()->SetActive(false);
    // The icon and the label go with their parent panel. What stays active at this corner, the
    // canvas and the safe area, carries no graphic, so nothing is hit.
    hud.panel->gameObject()->SetActive(false);
    EXPECT_EQ(hud.rig.ui->HitTest(corner), nullptr);
}

// Labels over two units, under a camera, beside the HUD.
struct LabelledUnits : Hud {
    Camera* camera = nullptr;
    GameObject* units[2] = {};
    // Plain pointers that do not notice destruction. Destroying a unit takes its label and bar
    // along, so these entries must not be used after that.
    RectTransform* labels[2] = {};
    RectTransform* bars[2] = {};

    LabelledUnits() {
        GameObject* camObject = GameObject::Create("Camera");
        camera = camObject->AddComponent<Camera>();
        // The camera must project onto the same 600 × 900 pixels the UI is drawn for, or the
        // labels would land beside their units.
        camera->SetPixelSize(kScreen);
        for (int i = 0; i < 2; ++i) {
            units[i] = GameObject::Create("Unit" + std::to_string(i));
            // Unit 0 stands at (-1.5, 0, 10) and unit 1 at (1.5, 0, 11), so they differ in depth
            // as well as in place.
            units[i]->transform().SetPosition({i * 3.0f - 1.5f, 0, 10.0f + i});
            GameObject* labelObject = GameObject::Create("Label", units[i]);
            labelObject->transform().SetLocalPosition({0, 2, 0});
            labels[i] = labelObject->AddComponent<RectTransform>();
            labels[i]->SetSizeDelta({200, 40});
            labelObject->AddComponent<Canvas>()->SetRenderMode(Canvas::Mode::WorldSpace);
            Image(labels[i], {0, 0, 0, 1});
            bars[i] = rig.Rect("Bar", labels[i], {0, 0.5f}, {0, 0.5f}, {4, 0}, {150, 30});
            // The two bars differ in red, 0.2 against 0.8, so the vertex lists can tell which
            // unit's bar is which.
            Image(bars[i], {0.2f + i * 0.6f, 1, 0.2f, 1});
        }
        rig.Frames(1);
    }
};

TEST(UiSystem, WorldLabelsFollowTheirUnitAndTheCameraAloneEveryFrame) {
    LabelledUnits s;
    UiSystem& ui = *s.rig.ui;
    struct Step {
        const char* name;
        std::function<void(LabelledUnits&)> change;
        uint64_t rects;  // laid out again: a label and its bar each
    };
    const Step steps[] = {
        {"a unit walks",
         [](LabelledUnits& l) {
             // One step nearer at the same x: the sideways ratio goes from -1.5 / 10 = -0.15 to
             // -1.5 / 9 = -0.167, so the label moves on screen.
             l.units[0]->transform().SetPosition({-1.5f, 0, 9});
         },
         2},
        {"nothing moves", [](LabelledUnits&) {}, 0},
        {"the camera pans",
         [](LabelledUnits& l) {
             l.camera->transform().SetPosition({1, 0.5f, 0});
         },
         4},
        {"the far unit comes in front",
         [](LabelledUnits& l) {
             // Unit 1 goes from depth 11 to 5 while unit 0 stays at 9, so their order swaps. Only
             // the two rectangles of the unit that moved may be counted, yet the drawing must
             // still match a fresh one.
             l.units[1]->transform().SetPosition({0, 0, 5});
         },
         2},
    };
    // The steps share one scene and each starts where the last one ended, so their order matters
    // to the expected counts.
    for (const Step& step : steps) {
        const DrawList2D before = s.Draw();
        const glm::vec2 barAt = s.bars[0]->ScreenRect().min;
        // Read after the draw above, which settles any layout still owed, so the differences below
        // belong to this step alone.
        const uint64_t rects = ui.RectsLaidOut(), passes = ui.FullLayouts();
        step.change(s);
        s.rig.Frames(1);
        const DrawList2D after = s.Draw();
        EXPECT_EQ(ui.RectsLaidOut() - rects, step.rects) << step.name;
        // World labels add to the rectangle count without a full pass, which is how their work is
        // told apart from the HUD's.
        EXPECT_EQ(ui.FullLayouts(), passes) << step.name << ": the HUD was laid out again";
        EXPECT_EQ(static_cast<bool>(SameList(before, after)), step.rects == 0) << step.name;
        if (step.rects == 0) {
            EXPECT_EQ(s.bars[0]->ScreenRect().min, barAt) << step.name;
        }
        const DrawList2D fresh = s.DrawFresh();
        EXPECT_TRUE(SameList(after, fresh)) << step.name;
    }
}

TEST(UiSystem, AWorldLabelGoesAndComesBackWithItsUnit) {
    LabelledUnits s;
    Graphic* bar = s.bars[0]->GetComponent<Graphic>();
    // Turns false once the graphic is destroyed, which the plain pointer above cannot show.
    Ref<Graphic> barRef = bar;
    const glm::vec2 onBar = s.bars[0]->ScreenRect().Center();
    ASSERT_EQ(s.rig.ui->HitTest(onBar), bar);

    s.units[0]->transform().SetPosition({0, 0, -10});  // behind the camera
    s.rig.Frames(1);
    EXPECT_FALSE(s.bars[0]->LaidOut());
    EXPECT_NE(s.rig.ui->HitTest(onBar), bar);
    EXPECT_TRUE(SameList(s.Draw(), s.DrawFresh()));

    // Exactly the starting position, so the point remembered from the first layout must hit the
    // bar again.
    s.units[0]->transform().SetPosition({-1.5f, 0, 10});
    s.rig.Frames(1);
    EXPECT_TRUE(s.bars[0]->LaidOut());
    EXPECT_EQ(s.rig.ui->HitTest(onBar), bar);

    GameObject::Destroy(s.units[0]);  // the label goes with the unit, which nothing in the UI watches
    s.rig.Frames(2);
    EXPECT_FALSE(barRef);
    EXPECT_EQ(s.rig.ui->HitTest(onBar), nullptr);
    EXPECT_TRUE(SameList(s.Draw(), s.DrawFresh()));
}

bool Overlap(const RectTransform::Rect& a, const RectTransform::Rect& b) {
    // Strict comparisons: rectangles that only share an edge, such as one ending at x = 100 and
    // one starting there, count as apart.
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// Two labels over one point: those that make way stand side by side, the left one where it was, and
// keep apart as their units move; labels that do not ask keep their point and cover each other.
TEST(UiSystem, LabelsThatMakeWayStandApartAndFollowTheirUnits) {
    LabelledUnits s;
    s.units[0]->transform().SetPosition({0.0f, 0, 10});
    s.units[1]->transform().SetPosition({0.1f, 0, 10});
    s.rig.Frames(1);
    const RectTransform::Rect left = s.labels[0]->ScreenRect();
    EXPECT_TRUE(Overlap(left, s.labels[1]->ScreenRect())) << "without asking, one covers the other";
    for (RectTransform* label : s.labels)
        label->GetComponent<Canvas>()->SetAvoidOverlap(true);
    // The last value puts unit 1 to the left of unit 0, so the labels must also keep apart when
    // their order is reversed.
    for (float x : {0.1f, 0.6f, -0.3f}) {
        SCOPED_TRACE(x);
        s.units[1]->transform().SetPosition({x, 0, 10});
        s.rig.Frames(1);
        const RectTransform::Rect a = s.labels[0]->ScreenRect(), b = s.labels[1]->ScreenRect();
        EXPECT_FALSE(Overlap(a, b));
        EXPECT_FALSE(Overlap(s.bars[0]->ScreenRect(), s.bars[1]->ScreenRect())) << "their insides go along";
        EXPECT_TRUE(SameList(s.Draw(), s.DrawFresh())) << "following draws what a fresh layout draws";
    }
    // Back to the placing in which unit 0 is the left one, so that its label can be compared with
    // the rectangle saved before any label made way.
    s.units[1]->transform().SetPosition({0.1f, 0, 10});
    s.rig.Frames(1);
    EXPECT_EQ(s.labels[0]->ScreenRect().min, left.min) << "the left one keeps its point";
    EXPECT_NEAR(s.labels[1]->ScreenRect().min.y, left.min.y, 1.0f) << "the other stands beside it";
}

// A label kept on screen slides in whole from the edge it would cross, inside the safe area; one wholly
// off the screen stays off.
TEST(UiSystem, ALabelKeptOnScreenSlidesInWholeAndOneWhollyOffStaysOff) {
    LabelledUnits s;
    s.labels[0]->GetComponent<Canvas>()->SetKeepOnScreen(true, 4.0f);
    s.rig.ui->SetSafeAreaInsets({0, 0, 30, 0});
    auto screenX = [&](float x) {
        // Moves the unit as a side effect and asks the camera directly, without a frame. The unit
        // therefore has to be placed again once the measuring is done.
        s.units[0]->transform().SetPosition({x, 0, 10});
        return s.camera->WorldToScreenPoint(s.labels[0]->transform().Position()).x;
    };
    // The unit that puts the label's point on the right edge, and one far past it.
    const float perUnit = screenX(1.0f) - screenX(0.0f);
    // At a fixed depth the screen x grows evenly with the unit's x, so this solves for the x that
    // puts the label's point at 600 - 2 = 598.
    const float atEdge = (kScreen.x - 2.0f - screenX(0.0f)) / perUnit;
    s.units[0]->transform().SetPosition({atEdge, 0, 10});
    s.rig.Frames(1);
    const RectTransform::Rect r = s.labels[0]->ScreenRect();
    // The third inset is the right one: 600 - 30 - 4 = 566, the screen width less the inset and
    // the margin.
    EXPECT_NEAR(r.Max().x, kScreen.x - 30.0f - 4.0f, 0.5f) << "against the safe area's edge, whole";
    EXPECT_GE(s.bars[0]->ScreenRect().min.x, r.min.x);
    s.labels[0]->GetComponent<Canvas>()->SetKeepOnScreen(false);
    s.rig.Frames(1);
    EXPECT_GT(s.labels[0]->ScreenRect().Max().x, static_cast<float>(kScreen.x)) << "unkept, it is cut";
    s.labels[0]->GetComponent<Canvas>()->SetKeepOnScreen(true, 4.0f);
    // Another 4 × 300 = 1200 pixels to the right, which puts the label's point near 1798, too far
    // out for any part of the label to reach the screen.
    s.units[0]->transform().SetPosition({atEdge + 4.0f * 300.0f / perUnit, 0, 10});
    s.rig.Frames(1);
    EXPECT_GE(s.labels[0]->ScreenRect().min.x, static_cast<float>(kScreen.x)) << "wholly off stays off";
    s.rig.ui->SetSafeAreaInsets({});
}

}  // namespace
}  // namespace fl
