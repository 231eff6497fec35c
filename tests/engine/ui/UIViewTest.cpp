/*
 * Drives a UIView through scripted calls and frames and checks its state, the panel's active flag
 * and the OnShown and OnHidden counts. ViewScene builds a fresh panel for each run and counts the
 * callbacks; the first test replays a table of operation lists on it. The second test looks inside
 * an animation while game time stands still, at alpha, scale and touch handling, then checks that
 * a hidden panel leaves nothing to draw or hit. Time passes only through Step, so a call to Show
 * or Hide without instant needs frames after it to finish.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/UiTestRig.h"

namespace fl {
namespace {

using State = UIView::State;

// A view with 0.25 s to show and 0.2 s to hide, stepped in 1/20 s frames.
struct ViewScene {
    // Members initialise in declaration order: the rig must come first, because the canvas, the
    // panel and the view are built through it.
    test::UiTestRig rig;
    RectTransform* canvas = rig.Canvas();
    RectTransform* panel = rig.Rect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
    UIView* view = panel->gameObject()->AddComponent<UIView>();
    int shown = 0, hidden = 0;
    ViewScene() {
        panel->gameObject()->AddComponent<UiImage>();
        // The callbacks capture this, so a scene must stay where it was built; a copy would count
        // into the old one.
        view->OnShown = [this] { ++shown; };
        view->OnHidden = [this] { ++hidden; };
    }
    void Step(int frames) { rig.engine.RunFrames(frames, 0.05f); }
};

TEST(UIView, ShowAndHideFollowTheStateRules) {
    struct Op {
        enum { Show, Hide, Step } kind;
        bool instant = false;
        int frames = 0;
    };
    struct Case {
        const char* name;
        bool startActive;
        std::vector<Op> ops;
        State state;
        bool active;
        int shown, hidden;
    };
    // Frame counts follow from the durations: a hide of 0.2 s takes 4 frames of 0.05 s and a show
    // of 0.25 s takes 5, and the finished cases run one more to absorb rounding. "Show while
    // showing" runs 3 + 3 frames: enough for one show, but a restart at the second call would have
    // had just 0.15 s.
    const std::vector<Case> cases = {
        {"starts visible when active", true, {}, State::Visible, true, 0, 0},
        {"starts hidden when inactive", false, {}, State::Hidden, false, 0, 0},
        {"show on a visible view does nothing",
         true,
         {{Op::Show}, {Op::Step, false, 10}},
         State::Visible,
         true,
         0,
         0},
        {"hide on a hidden view does nothing", false, {{Op::Hide}}, State::Hidden, false, 0, 0},
        {"instant hide", true, {{Op::Hide, true}}, State::Hidden, false, 0, 1},
        {"animated hide is hiding, then hidden",
         true,
         {{Op::Hide}, {Op::Step, false, 2}},
         State::Hiding,
         true,
         0,
         0},
        {"animated hide ends", true, {{Op::Hide}, {Op::Step, false, 5}}, State::Hidden, false, 0, 1},
        {"animated show ends", false, {{Op::Show}, {Op::Step, false, 6}}, State::Visible, true, 1, 0},
        {"show while showing does not restart",
         false,
         {{Op::Show}, {Op::Step, false, 3}, {Op::Show}, {Op::Step, false, 3}},
         State::Visible,
         true,
         1,
         0},
        {"instant show finishes a running show",
         false,
         {{Op::Show}, {Op::Step, false, 1}, {Op::Show, true}},
         State::Visible,
         true,
         1,
         0},
        {"show while hiding turns back",
         true,
         {{Op::Hide}, {Op::Step, false, 2}, {Op::Show}, {Op::Step, false, 1}},
         State::Showing,
         true,
         0,
         0},
        {"hide twice hides once",
         true,
         {{Op::Hide}, {Op::Hide}, {Op::Step, false, 10}, {Op::Hide}},
         State::Hidden,
         false,
         0,
         1},
        {"show after hidden", true, {{Op::Hide, true}, {Op::Show, true}}, State::Visible, true, 1, 1},
    };
    for (const Case& c : cases) {
        ViewScene s;
        // Switching the object by hand sets the starting state and must not count as a show or
        // hide, so the first two cases expect zero callbacks.
        s.panel->gameObject()->SetActive(c.startActive);
        for (const Op& op : c.ops) {
            if (op.kind == Op::Show) s.view->Show(op.instant);
            if (op.kind == Op::Hide) s.view->Hide(op.instant);
            if (op.kind == Op::Step) s.Step(op.frames);
        }
        EXPECT_EQ(s.view->GetState(), c.state) << c.name;
        EXPECT_EQ(s.panel->gameObject()->ActiveSelf(), c.active) << c.name;
        EXPECT_EQ(s.shown, c.shown) << c.name;
        EXPECT_EQ(s.hidden, c.hidden) << c.name;
    }
}

TEST(UIView, AnimatesOnRealTimeAndTakesNoTouchesWhileHiding) {
    ViewScene s;
    s.rig.engine.GetClock().timeScale = 0.0f;  // paused game
    s.view->Hide();
    s.Step(1);
    // The scene adds no CanvasGroup itself, so finding one here means the view supplied it.
    auto* group = s.panel->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_LT(s.panel->transform().LocalScale().x, 1.0f);
    EXPECT_FALSE(group->Interactable());
    s.view->Show();
    // Ten frames are 0.5 s, twice a full show, so the turn back ends wherever the hide had got to.
    s.Step(10);
    EXPECT_EQ(s.view->GetState(), State::Visible);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(s.panel->transform().LocalScale().x, 1.0f);
    EXPECT_TRUE(group->Interactable());

    // While hidden the panel neither draws nor blocks.
    s.view->Hide(true);
    s.rig.ui->Layout();
    // The middle of the 540 × 960 window, which the panel covers when it is visible.
    EXPECT_FALSE(s.rig.ui->IsOverUi({270, 480}));
    DrawList2D list;
    s.rig.ui->BuildDrawList(list, {540, 960});
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace fl
