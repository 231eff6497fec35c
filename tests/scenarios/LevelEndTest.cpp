// What a won level leaves behind: a pack still on the ground, pieces collected after the win.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcePack.h"
#include "game/map/RegionMap.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

// Plays whole levels through the rig's taps and stepped frames, then compares two views of the
// same progress: the live PlayerData singleton and the save file read back with ReadFile. Both
// tests go through BuildGame, WinLevel and TapNextLevel in that order, with frames run in between
// so that collection, saving and loading can finish. Balances and records are thus checked on both
// sides of a level change.
class LevelEnd : public test::ScenarioRig {};

TEST_F(LevelEnd, APackLeftOnTheWonLevelIsCountedForItsOwnLevelAndOnlyCoinsCarryOver) {
    BuildGame();
    Frames(250);
    PlayerData& data = PlayerData::Instance();
    ASSERT_EQ(FindObjectsOfType<ResourcePack>().size(), 1u);
    WinLevel();  // the pack is left lying
    // Taken right after the win, so the later check measures only coins that arrive afterwards. It
    // is a lower bound: the pack gives 5 and the pieces add an amount not fixed here.
    const int coinsAtWin = data.GetResource(2);
    Frames(120);  // everything on the ground collects itself
    EXPECT_TRUE(FindObjectsOfType<ResourcePack>().empty()) << "the pack was collected";
    EXPECT_EQ(data.GetResource(1), 0) << "wood from the pack and the pieces comes too late to count";
    EXPECT_EQ(data.GetResource(3), 0) << "stone too";
    EXPECT_GE(data.GetResource(2), coinsAtWin + 5) << "the pack's coins and the pieces' coins count";
    Frames(30);
    auto saved = PlayerData::ReadFile(SaveFile());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->LevelResourcePackInfos.size(), 1u);
    EXPECT_EQ(saved->LevelResourcePackInfos[0].LevelNumber, 1);
    EXPECT_TRUE(saved->LevelResourcePackInfos[0].ResourcePackGathered);

    TapNextLevel();
    Frames(200);
    ASSERT_NE(Map(), nullptr);
    ASSERT_EQ(GameManager::Instance()->CurrentLevel()->SceneName, "level02");
    EXPECT_EQ(data.GetResource(1), 0) << "level 2 starts without wood";
    EXPECT_EQ(data.GetResource(3), 0);
    EXPECT_EQ(data.GetResource(4), 0);
    const auto packs = FindObjectsOfType<ResourcePack>();
    ASSERT_EQ(packs.size(), 1u) << "level 2 opens with its own pack";
    // A fresh baseline, so the pack's 5 coins can be checked exactly. Wood needs none, as it was
    // just seen to be 0.
    const int coins = data.GetResource(2);
    TapWorld(packs[0]->transform().Position());
    EXPECT_EQ(data.GetResource(1), 12) << "a pack tapped in play counts in full";
    EXPECT_EQ(data.GetResource(2), coins + 5);
    EXPECT_TRUE(data.GetLevelResourcePackInfo(2).ResourcePackGathered);
}

// Played on and on, the save holds the records of the level being played, not of every level won.
TEST_F(LevelEnd, TheSaveKeepsOnlyTheRecordsOfTheLevelBeingPlayed) {
    BuildGame();
    Frames(250);
    // Winning level N leads to N + 1: the first pass expects records of level 2, the last of level
    // 4.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        WinLevel();
        Frames(60);
        TapNextLevel();
        Frames(250);
        ASSERT_TRUE(GameManager::Instance()->LevelInitialized());
        auto saved = PlayerData::ReadFile(SaveFile());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->LevelNumber, level + 1);
        // These loops also pass on empty lists: they forbid records of other levels but don't
        // demand any.
        for (const auto& b : saved->BuildingInfos)
            EXPECT_EQ(b.LevelNumber, level + 1) << b.BuildingId;
        for (const auto& stage : saved->StageInfos)
            EXPECT_EQ(stage.LevelNumber, level + 1);
        for (const auto& pack : saved->LevelResourcePackInfos)
            EXPECT_EQ(pack.LevelNumber, level + 1);
    }
}

}  // namespace
}  // namespace fl
