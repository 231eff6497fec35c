/*
 * Checks how the enemy castle reacts to a won level: it swaps its enemy look for the player's at
 * once and plays its feedback a quarter second later. The win arrives as an event on the global
 * EventBus, so the castle has to be active to hear it and must drop its handler when destroyed.
 */
#include "game/map/EnemyCastle.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/fx/EffectPlayer.h"
#include "game/content/BattleTemplates.h"
#include "game/core/events/InGameEvents.h"
#include "support/EconomyRig.h"

namespace fl {
namespace {

class EnemyCastleTest : public ::testing::Test {
  protected:
    // Runs even when an assertion ends a test early, so a slowed time scale does not leak into the
    // next test.
    ~EnemyCastleTest() override { Time::SetTimeScale(1.0f); }
    static void WinLevel() { EventBus::Global().Execute(InGameEvents::LevelCompleted); }

    test::EconomyRig rig_;
};

TEST_F(EnemyCastleTest, AWonLevelTurnsTheCastleAndCelebratesAQuarterSecondOfRealTimeLater) {
    EnemyCastle* castle = BattleTemplates::MakeEnemyCastle(nullptr);
    ASSERT_NE(castle->EnemyLook(), nullptr);
    ASSERT_NE(castle->PlayerLook(), nullptr);
    ASSERT_NE(castle->Feedback(), nullptr);
    EXPECT_TRUE(castle->EnemyLook()->ActiveSelf());
    EXPECT_FALSE(castle->PlayerLook()->ActiveSelf());
    EXPECT_EQ(castle->Feedback()->Owner(), castle->gameObject());

    Time::SetTimeScale(0.1f);  // slowed down: the delay is real time all the same
    WinLevel();
    // No step has run since the win, so the looks change inside the event itself.
    EXPECT_FALSE(castle->EnemyLook()->ActiveSelf());
    EXPECT_TRUE(castle->PlayerLook()->ActiveSelf());
    // 0.2 seconds lie before the quarter second and 0.3 after it. On game time, slowed to a tenth,
    // only 0.03 would have passed.
    rig_.Step(0.2f);
    EXPECT_EQ(castle->Feedback()->PlayCount(), 0);
    rig_.Step(0.1f);
    EXPECT_EQ(castle->Feedback()->PlayCount(), 1);
    // A longer wait shows that the feedback does not repeat.
    rig_.Step(1.0f);
    EXPECT_EQ(castle->Feedback()->PlayCount(), 1);
}

TEST_F(EnemyCastleTest, ACastleMissingALookKeepsItsLookButStillCelebrates) {
    struct Case {
        bool enemyLook, playerLook;
    };
    // Both look objects exist in each case; only the castle's reference is withheld. With one of
    // them missing neither may change, since half a swap would show both looks or none.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(c.enemyLook);
        GameObject* root = GameObject::Create("Castle");
        GameObject* enemy = GameObject::Create("EnemyLook", root);
        GameObject* player = GameObject::Create("PlayerLook", root);
        player->SetActive(false);
        auto* feedback = GameObject::Create("Feedback", root)->AddComponent<EffectPlayer>();
        auto* castle = root->AddComponent<EnemyCastle>();
        castle->Configure(feedback, c.enemyLook ? enemy : nullptr, c.playerLook ? player : nullptr);
        WinLevel();
        EXPECT_TRUE(enemy->ActiveSelf());
        EXPECT_FALSE(player->ActiveSelf());
        rig_.Step(0.3f);
        EXPECT_EQ(feedback->PlayCount(), 1);
        GameObject::Destroy(root);
        // A frame for the destroyed castle to go before the next case sends its win.
        rig_.Step(1.0f / 60.0f);
    }
}

TEST_F(EnemyCastleTest, OnlyAnActiveCastleListensAndAGoneOneCelebratesNothing) {
    EnemyCastle* castle = BattleTemplates::MakeEnemyCastle(nullptr);
    castle->gameObject()->SetActive(false);
    WinLevel();
    rig_.Step(0.3f);
    EXPECT_TRUE(castle->EnemyLook()->ActiveSelf());
    EXPECT_EQ(castle->Feedback()->PlayCount(), 0);

    castle->gameObject()->SetActive(true);
    Ref<EffectPlayer> feedback(castle->Feedback());
    WinLevel();
    // Destroyed after the win but before the delay has run out, so a celebration is still pending.
    GameObject::Destroy(castle->gameObject());
    rig_.Step(0.5f);  // the pending celebration dies with the castle
    EXPECT_FALSE(feedback);
    // No handler may stay behind, or a later win would call into a destroyed castle.
    EXPECT_EQ(EventBus::Global().HandlerCount(InGameEvents::LevelCompleted), 0u);
}

}  // namespace
}  // namespace fl
