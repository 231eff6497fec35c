/*
 * Checks a health bar that follows the hit and death events of a Health on its owner. A hit sets
 * the fill to the health left and fades the bar in; five seconds without another hit, or a death,
 * fade it out. Shown() changes at once while the alpha follows over stepped time, so the tests
 * check the two separately. The bar is subscribed only while it is active.
 */
#include "game/units/HealthBarUi.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "game/content/BattleTemplates.h"
#include "game/units/Health.h"
#include "support/EconomyRig.h"

namespace fl {
namespace {

class HealthBarUiTest : public ::testing::Test {
  protected:
    // The owner outlives its death here, and the bar with it, so the state after a killing blow
    // can still be read.
    HealthBarUiTest() {
        GameObject* owner = GameObject::Create("Owner");
        health_ = owner->AddComponent<Health>();
        health_->DestroyOnDeath = false;
        bar_ = BattleTemplates::MakeHealthBar(owner, 1.5f);
    }
    // A hit without the invulnerability window, so that hits may come as close together as a test likes.
    void Hit(int damage) { health_->Damage(damage, health_->gameObject(), 0.0f, glm::vec3(0.0f), nullptr); }
    float Alpha() const { return bar_->MainCanvasGroup()->Alpha(); }
    float Fill() const { return bar_->HealthImage()->FillAmount(); }

    test::EconomyRig rig_;
    Health* health_ = nullptr;
    HealthBarUi* bar_ = nullptr;
};

TEST_F(HealthBarUiTest, AWorldLabelAboveItsOwnerHiddenUntilTheFirstHit) {
    EXPECT_EQ(bar_->GetHealth(), health_);
    EXPECT_EQ(bar_->transform().LocalPosition(), glm::vec3(0.0f, 1.5f, 0.0f));
    ASSERT_NE(bar_->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(bar_->GetComponent<Canvas>()->RenderMode(), Canvas::Mode::WorldSpace);
    // Six seconds is longer than the bar's five on display, so it has neither appeared nor come
    // and gone.
    rig_.Step(6.0f);
    EXPECT_FALSE(bar_->Shown());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(HealthBarUiTest, AHitShowsTheHealthLeftAndTheBarFadesOutFiveSecondsAfterTheLastOne) {
    for (int i = 0; i < 3; ++i) {  // hits every 2 s keep it up
        Hit(2);
        EXPECT_TRUE(bar_->Shown());
        // The fill is the health left over the maximum: 0.8, 0.6 and 0.4 after the three hits.
        EXPECT_FLOAT_EQ(Fill(), static_cast<float>(10 - 2 * (i + 1)) / 10.0f);
        rig_.Step(2.0f);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    }
    rig_.Step(2.9f);  // 4.9 s after the last hit
    EXPECT_TRUE(bar_->Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    rig_.Step(0.2f);
    // At 5.1 s the bar already counts as hidden, though its fade-out may still be running; the
    // alpha is checked only after another 0.15 s.
    EXPECT_FALSE(bar_->Shown());
    rig_.Step(0.15f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(HealthBarUiTest, ASecondHitWhileShowingDoesNotRestartTheFadeIn) {
    Hit(1);
    rig_.Step(0.2f);
    // The fade-in takes 0.4 s, so 0.2 s lands inside it, and the second hit must not drop the
    // alpha below this value.
    const float halfway = Alpha();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    Hit(1);
    EXPECT_GE(Alpha(), halfway);
    rig_.Step(0.22f);  // the first fade-in ends 0.4 s after the first hit; a restarted one would not have
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.8f);
}

TEST_F(HealthBarUiTest, AKillingBlowShowsAnEmptyBarAndHidesIt) {
    Hit(3);
    rig_.Step(0.5f);
    Hit(15);  // listeners see -8 before the health clamps it
    EXPECT_EQ(health_->CurrentHealth, 0);
    // The blow leaves 7 - 15 = -8, yet the bar has to end up empty rather than at a negative
    // share.
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    // Death hides the bar at once, without the five seconds a survived hit would give it.
    EXPECT_FALSE(bar_->Shown());
    rig_.Step(0.15f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(HealthBarUiTest, AnInactiveBarDoesNotListen) {
    bar_->gameObject()->SetActive(false);
    // Both subscriptions are dropped on deactivation, so a hit on the owner cannot bring the bar
    // up.
    EXPECT_EQ(health_->OnHit.Count(), 0u);
    EXPECT_EQ(health_->OnDeath.Count(), 0u);
    Hit(2);
    EXPECT_FALSE(bar_->Shown());
    bar_->gameObject()->SetActive(true);
    Hit(2);
    EXPECT_TRUE(bar_->Shown());
    // The hit missed while inactive still counts: the fill comes from the current health, 10 - 2 -
    // 2 = 6, and not from a sum of the hits heard.
    EXPECT_FLOAT_EQ(Fill(), 0.6f);
}

// The bar is made before there is a Health to find. As the owner is inactive, the lookup can wait
// until activation, by which time the component has been added.
TEST_F(HealthBarUiTest, ABarMadeOnASleepingOwnerFindsTheHealthAddedAfterIt) {
    GameObject* owner = GameObject::Create("Sleeper");
    owner->SetActive(false);
    HealthBarUi* bar = BattleTemplates::MakeHealthBar(owner, 2.0f);
    auto* health = owner->AddComponent<Health>();
    health->DestroyOnDeath = false;
    owner->SetActive(true);
    EXPECT_EQ(bar->GetHealth(), health);
    health->Damage(5, owner, 0.0f, glm::vec3(0.0f), owner);
    EXPECT_TRUE(bar->Shown());
    EXPECT_FLOAT_EQ(bar->HealthImage()->FillAmount(), 0.5f);
}

}  // namespace
}  // namespace fl
