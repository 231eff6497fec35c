// Level 1's opening played, left and played again: a resumed level keeps what was beaten (and its drops,
// had once), and "Restart level" starts over from what the player had when the level began, so the same
// opening never pays twice.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/ScriptedTouchSource.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcesManager.h"
#include "game/environments/UnitSpot.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "game/tutorial/TutorialManager.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

class LevelResume : public test::ScenarioRig {
  protected:
    void Play() {
        BuildGame();
        ASSERT_TRUE(Landed());
    }
    // A new run of the game on the same data folder: the player quit and came back.
    void QuitAndComeBack() {
        Frames(90);  // past the save's coalescing
        TearDown();
        SetUp();
        Play();
    }
    UnitSpot* Spot() {
        for (const auto& s : Map()->Spots())
            if (s->gameObject()->Name() == "barracks") return s.Get();
        return nullptr;
    }
    // The lone warrior of stage 1, by its place among the stage's enemies, while he stands.
    size_t FindLoneWarrior() {
        const auto& enemies = Stage(1)->StageEnemies();
        for (size_t i = 0; i < enemies.size(); ++i)
            if (IFightingObject* e = enemies[i].Get())
                for (const auto& u : e->GetFightingUnits()) {
                    const glm::vec3 p = u->GetGameObject()->transform().Position();
                    if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(-4, 19)) < 1.5f) return i;
                }
        ADD_FAILURE() << "no lone warrior";
        return 0;
    }
    glm::vec3 LoneWarriorPosition() {
        IFightingObject* group = Stage(1)->StageEnemies()[warrior].Get();
        return group->GetFightingUnits().front()->GetGameObject()->transform().Position();
    }
    int Coins() { return PlayerData::Instance().GetResource(ResourcesManager::CoinId); }
    // Sends the squad onto the lone warrior, waits for him to fall and taps up what he dropped.
    size_t warrior = 0;
    void BeatTheLoneWarrior() {
        ASSERT_TRUE(RunUntil(
            [&] {
                return Spot()->CanMoveUnitsCount({}) > 0 && GameManager::Instance()->PlayerInputEnabled();
            },
            5))
            << "the squad stands ready";
        test::Fingers::Drag(*engine, *script, Spot()->SnappingPoint()->transform().Position(),
                            LoneWarriorPosition());
        ASSERT_TRUE(RunUntil([&] { return Stage(1)->IsEnemyBeaten(warrior); }, 30)) << "the squad wins";
        Frames(30);
        for (Resource* piece : FindObjectsOfType<Resource>())
            if (piece->gameObject()->ActiveInHierarchy()) TapWorld(piece->transform().Position());
        Frames(120);
    }
};

TEST_F(LevelResume, WhatWasBeatenStaysBeatenAndARestartGivesTheOpeningsCoinsOnce) {
    Play();
    ASSERT_TRUE(RunUntil([] { return TutorialManager::Instance()->CurrentTutorialEvent(); }, 2));
    Frames(10);
    TapButton("SkipTutorialButton");
    const int atStart = Coins();
    warrior = FindLoneWarrior();
    BeatTheLoneWarrior();
    const int afterOpening = Coins();
    ASSERT_GT(afterOpening, atStart) << "the warrior dropped coins";
    const size_t enemies = Stage(1)->StageEnemies().size();

    // Resumed: he stays beaten, the rest of the stage stands, and the coins are those had.
    QuitAndComeBack();
    EXPECT_EQ(Map()->CurrentStageNumber(), 1);
    ASSERT_EQ(Stage(1)->StageEnemies().size(), enemies);
    for (size_t i = 0; i < enemies; ++i)
        EXPECT_EQ(Stage(1)->IsEnemyBeaten(i), i == warrior) << "enemy " << i;
    EXPECT_EQ(Coins(), afterOpening);
    EXPECT_TRUE(FindObjectsOfType<Resource>().empty()) << "nothing is dropped again";

    // "Restart level": the warrior is back and the coins are those the level began with.
    TapButton("SettingsButton");
    TapButton("SettingsMenuButton");
    Frames(30);
    TapButton("RestartLevelButton");
    ASSERT_TRUE(Landed());
    Frames(30);
    EXPECT_FALSE(Stage(1)->IsEnemyBeaten(warrior));
    EXPECT_EQ(Coins(), atStart);
    BeatTheLoneWarrior();
    EXPECT_EQ(Coins(), afterOpening) << "the same opening pays the same, not twice";
}

}  // namespace
}  // namespace fl
