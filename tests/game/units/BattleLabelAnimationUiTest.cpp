/*
 * Steps a battle marker through its looping animation, one second of shaking and hopping followed
 * by one second of rest, and checks how the loop is tied to the object's active state. The fixture
 * gives the marker a known position and remembers its rotation; the tests then advance time
 * through the rig and read the pose and the current sequence. Deactivation ends the sequence and
 * leaves the marker at rest, and activation starts a new one.
 */
#include "game/units/BattleLabelAnimationUi.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/content/BattleTemplates.h"
#include "support/EconomyRig.h"

namespace fl {
namespace {

class BattleLabelAnimationUiTest : public ::testing::Test {
  protected:
    // The marker is switched off while its position is set, so that the sequence started by the
    // final SetActive(true) hops from (5, 7).
    BattleLabelAnimationUiTest() {
        marker_ = BattleTemplates::MakeBattleMarker(GameObject::Create("Fight"));
        rect_ = marker_->GetComponent<RectTransform>();
        marker_->gameObject()->SetActive(false);
        rect_->SetAnchoredPosition({5.0f, 7.0f});
        rest_ = marker_->transform().LocalRotation();
        marker_->gameObject()->SetActive(true);
    }
    // The comparison is exact, with no tolerance, so even a slight leftover tilt or offset counts
    // as not at rest.
    bool AtRest() const {
        return marker_->transform().LocalRotation() == rest_ &&
               rect_->AnchoredPosition() == glm::vec2(5.0f, 7.0f);
    }

    test::EconomyRig rig_;
    BattleLabelAnimationUi* marker_ = nullptr;
    RectTransform* rect_ = nullptr;
    glm::quat rest_{1, 0, 0, 0};
};

TEST_F(BattleLabelAnimationUiTest, ShakesAndHopsForASecondThenRestsForOneEndlessly) {
    rig_.Step(0.5f);
    EXPECT_NE(marker_->transform().LocalRotation(), rest_) << "shaking";
    EXPECT_GT(rect_->AnchoredPosition().y, 7.0f) << "in the air";
    EXPECT_NEAR(rect_->AnchoredPosition().x, 5.0f, 1e-4f);
    rig_.Step(0.7f);
    EXPECT_NEAR(rect_->AnchoredPosition().y, 7.0f, 1e-3f) << "landed";
    // At 1.2 s the hop is over but the cycle is not: the second of rest belongs to it, so the
    // first loop completes at 2 s.
    EXPECT_EQ(marker_->CurrentSequence().CompletedLoops(), 0);
    rig_.Step(1.0f);  // 2.2 s: into the second cycle
    EXPECT_EQ(marker_->CurrentSequence().CompletedLoops(), 1);
    EXPECT_TRUE(marker_->CurrentSequence().IsActive());
    EXPECT_GT(rect_->AnchoredPosition().y, 7.0f) << "hopping again";
}

TEST_F(BattleLabelAnimationUiTest, ReenablingStartsTheCycleOverFromWhereItRests) {
    rig_.Step(1.7f);
    // The handle is kept so that the old sequence can still be queried, and told apart from the
    // new one, after the marker has moved on.
    const Sequence first = marker_->CurrentSequence();
    rig_.Step(0.2f);  // mid-way through the first cycle
    marker_->gameObject()->SetActive(false);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(AtRest()) << "a cut-off cycle leaves nothing tilted";
    rig_.Step(0.5f);
    EXPECT_TRUE(AtRest());

    marker_->gameObject()->SetActive(true);
    EXPECT_FALSE(marker_->CurrentSequence() == first);
    rig_.Step(0.5f);
    // A resumed cycle would stand at 1.9 + 0.5 = 2.4 s with one loop done, so zero loops shows a
    // fresh start.
    EXPECT_EQ(marker_->CurrentSequence().CompletedLoops(), 0);
    EXPECT_NEAR(marker_->CurrentSequence().Elapsed(false), 0.5f, 0.05f);
    EXPECT_GT(rect_->AnchoredPosition().y, 7.0f) << "the hop begins again";
}

}  // namespace
}  // namespace fl
