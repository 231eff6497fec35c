/*
 * Drives a command arrow through aiming and its two exits, and checks the shaft's pose, colour and
 * lifetime. UpdateArrow sets the pose at once, while DestroyArrow begins a timed exit that
 * advances only as the rig steps time. The arrow is held by raw pointer and its object by Ref; the
 * Ref turns false when the object is destroyed, so that is what the tests ask about lifetime.
 */
#include "game/command/MeshArrow.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/content/BattleTemplates.h"
#include "game/content/Templates.h"
#include "support/EconomyRig.h"

namespace fl {
namespace {

constexpr float kEps = 1e-4f;

// Compares axis by axis, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectNear(const glm::vec4& a, const glm::vec4& b) {
    ExpectNear(glm::vec3(a), glm::vec3(b));
    EXPECT_NEAR(a.w, b.w, kEps);
}

class MeshArrowTest : public ::testing::Test {
  protected:
    MeshArrowTest() {
        arrow_ = BattleTemplates::MakeCommandArrow();
        object_ = arrow_->gameObject();
    }
    Transform& Shaft() const { return arrow_->Shaft()->transform(); }
    // The shaft mesh is 2 long along +Z from the tail: its far end is where the head points.
    glm::vec3 Tip() const { return Shaft().TransformPoint({0.0f, 0.0f, 2.0f}); }
    glm::vec4 Colour() const { return arrow_->Shaft()->GetComponent<MeshRenderer>()->GetMaterial().Color(); }

    // As a member the rig is constructed before the constructor body runs, so it is there when the
    // arrow is made.
    test::EconomyRig rig_;
    MeshArrow* arrow_ = nullptr;
    Ref<GameObject> object_;
};

TEST_F(MeshArrowTest, TheShaftReachesFromTheTailToTheHeadAndWidensWithLength) {
    struct Case {
        glm::vec3 origin, target;
        glm::vec3 scale;  // x and z; y stays as designed
    };
    const float offset = Templates::Settings().CommandArrow.VerticalOffset;
    // A height other than 1 makes it visible if UpdateArrow touches the y scale.
    Shaft().SetLocalScale({1.0f, 1.7f, 1.0f});
    // The z scale is the distance divided by the mesh length of 2, and in these cases x is an
    // eighth of the distance: 8 gives 4 and 1, 4 gives 2 and 0.5, 0.5 gives 0.25 and 0.0625. The
    // second case is a slant with sides 4.8 and 6.4, so it is 8 long as well.
    for (const Case& c :
         {Case{{0, 0, 0}, {0, 0, 8}, {1, 0, 4}}, Case{{2, 0, 1}, {2 + 8 * 0.6f, 0, 1 + 8 * 0.8f}, {1, 0, 4}},
          Case{{-3, 0, 5}, {-3, 0, 1}, {0.5f, 0, 2}},
          Case{{1, 0.4f, 1}, {1.3f, 0.4f, 1.4f}, {0.0625f, 0, 0.25f}}}) {
        SCOPED_TRACE(c.target.x);
        arrow_->UpdateArrow(c.origin, c.target);
        EXPECT_NEAR(Shaft().LocalScale().x, c.scale.x, kEps);
        EXPECT_FLOAT_EQ(Shaft().LocalScale().y, 1.7f);
        EXPECT_NEAR(Shaft().LocalScale().z, c.scale.z, kEps);
        // The shaft lies at the configured offset whatever the height of the points, while
        // ArrowOrigin and ArrowTarget add the offset to it: in the last case they stand at 0.4
        // plus the offset.
        ExpectNear(Shaft().Position(), {c.origin.x, offset, c.origin.z});
        ExpectNear(Tip(), {c.target.x, offset, c.target.z}, 1e-3f);
        ExpectNear(arrow_->ArrowOrigin(), c.origin + glm::vec3(0, offset, 0));
        ExpectNear(arrow_->ArrowTarget(), c.target + glm::vec3(0, offset, 0));
    }
}

TEST_F(MeshArrowTest, PointsThatCoincideKeepThePreviousPose) {
    // A fresh arrow keeps its designed pose.
    rig_.Step(0.1f);
    EXPECT_EQ(Shaft().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(Shaft().LocalPosition(), glm::vec3(0.0f));

    arrow_->UpdateArrow({1, 0, 1}, {1, 0, 9});
    const glm::vec3 position = Shaft().Position(), scale = Shaft().LocalScale();
    const glm::quat rotation = Shaft().Rotation();
    // Coinciding points have no direction and no length, so the pose of the aim above must
    // survive; exact equality shows it unchanged.
    arrow_->UpdateArrow({4, 0, 4}, {4, 0, 4});
    rig_.Step(0.1f);  // the per-frame redraw must not collapse it either
    EXPECT_EQ(Shaft().Position(), position);
    EXPECT_EQ(Shaft().LocalScale(), scale);
    EXPECT_EQ(Shaft().Rotation(), rotation);
}

TEST_F(MeshArrowTest, SuccessRunsTheTailIntoTheHeadAndLeavesAfterAQuarterSecond) {
    const glm::vec4 success = Templates::Settings().CommandArrow.SuccessColor;
    arrow_->UpdateArrow({0, 0, 0}, {0, 0, 8});
    const glm::vec3 tip = Tip();
    arrow_->DestroyArrow(true);
    // Steps add up to 0.12, 0.2 and 0.3 s, which puts the last two on either side of the exit's
    // end.
    rig_.Step(0.12f);
    EXPECT_LT(Shaft().LocalScale().z, 4.0f);
    EXPECT_GT(Shaft().Position().z, 0.5f) << "the tail moves up";
    // The head stays put only if position and scale change together: with the tail at z and a
    // scale of s, z + 2s must remain 8.
    ExpectNear(Tip(), tip, 1e-3f);
    ExpectNear(Colour(), success);
    rig_.Step(0.08f);
    EXPECT_TRUE(object_) << "still running at 0.2 s";
    rig_.Step(0.1f);
    EXPECT_FALSE(object_) << "gone after 0.25 s";
}

TEST_F(MeshArrowTest, FailureCollapsesSidewaysAndLeavesAfterHalfASecond) {
    const glm::vec4 failure = Templates::Settings().CommandArrow.FailureColor;
    arrow_->UpdateArrow({0, 0, 0}, {0, 0, 8});
    arrow_->DestroyArrow(false);
    // Steps add up to 0.1, 0.35, 0.45 and 0.55 s. Width 1 is the aimed width for a length of 8, so
    // it is the mark for swelling and shrinking.
    rig_.Step(0.1f);
    EXPECT_GT(Shaft().LocalScale().x, 1.0f) << "it swells before it collapses";
    EXPECT_FLOAT_EQ(Shaft().LocalScale().z, 4.0f);
    ExpectNear(Colour(), failure);
    rig_.Step(0.25f);
    EXPECT_LT(Shaft().LocalScale().x, 1.0f);
    rig_.Step(0.1f);
    EXPECT_TRUE(object_) << "still running at 0.45 s";
    rig_.Step(0.1f);
    EXPECT_FALSE(object_) << "gone after 0.5 s";
}

TEST_F(MeshArrowTest, OnlyTheFirstExitCountsAndALeavingArrowIgnoresAiming) {
    struct Case {
        bool first, second;
        float aliveAt, goneBy;  // seconds after the first call
    };
    for (const Case& c :
         {Case{true, false, 0.2f, 0.3f}, Case{false, true, 0.45f, 0.55f}, Case{true, true, 0.2f, 0.3f}}) {
        SCOPED_TRACE(c.first);
        MeshArrow* arrow = BattleTemplates::MakeCommandArrow();
        Ref<GameObject> object(arrow->gameObject());
        arrow->UpdateArrow({0, 0, 0}, {0, 0, 8});
        arrow->DestroyArrow(c.first);
        // Read after the exit has begun, so the later aim at (9, 0, 9) must leave this value as it
        // is.
        const glm::vec3 target = arrow->ArrowTarget();
        arrow->DestroyArrow(c.second);
        arrow->UpdateArrow({5, 0, 5}, {9, 0, 9});
        EXPECT_EQ(arrow->ArrowTarget(), target);
        const glm::vec4 expected = c.first ? Templates::Settings().CommandArrow.SuccessColor
                                           : Templates::Settings().CommandArrow.FailureColor;
        rig_.Step(0.15f);
        ExpectNear(arrow->Shaft()->GetComponent<MeshRenderer>()->GetMaterial().Color(), expected);
        // The 0.15 s already spent is taken off: for a failure 0.3 s leads to 0.45 s, and a
        // further 0.1 s to 0.55 s.
        rig_.Step(c.aliveAt - 0.15f);
        EXPECT_TRUE(object) << "left early";
        rig_.Step(c.goneBy - c.aliveAt);
        EXPECT_FALSE(object);
    }
}

}  // namespace
}  // namespace fl
