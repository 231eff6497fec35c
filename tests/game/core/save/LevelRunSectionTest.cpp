// The level being played rides in a block of its own after LevelTime, beside the bought regions: each
// reader finds its own block whichever comes first, a version-10 reader still sees the same record, and
// a damaged block costs only itself.
#include <gtest/gtest.h>

#include "game/core/save/LevelRunSection.h"
#include "game/core/save/PlayerData.h"

namespace fl {
namespace {

// Builds a save in the middle of level 3. What the player holds now (9 and 31) differs from what
// the level began with (0 and 25), so a reader that mixed up the two lists would be caught.
PlayerData Playing(bool withRegions) {
    PlayerData d = PlayerData::GetNewSave();
    d.LevelNumber = 3;
    d.Resources = {{1, 9}, {2, 31}};
    d.StageInfos = {{3, 2}};
    if (withRegions) d.UnlockedRegions = {{3, 1}};
    d.LevelRun.LevelNumber = 3;
    d.LevelRun.StartResources = {{1, 0}, {2, 25}};
    d.LevelRun.StartArcherLevel = 2;
    d.LevelRun.Beaten = {{2, 0}, {2, 3}};
    return d;
}

TEST(LevelRunSection, TheRunComesBackBesideTheRegionsAndAPlainReaderSeesTheSameSave) {
    for (bool withRegions : {false, true}) {
        SCOPED_TRACE(withRegions ? "after the regions' block" : "alone");
        const PlayerData d = Playing(withRegions);
        const std::vector<uint8_t> image = d.GetBinaryData();
        auto read = PlayerData::ProcessPlayerData(image);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->LevelRun, d.LevelRun);
        EXPECT_EQ(read->UnlockedRegions, d.UnlockedRegions);

        // Clearing the run and the regions leaves just the fixed layout, which has to be an exact
        // prefix of the full image. A reader that stops after LevelTime then sees identical bytes.
        PlayerData plain = d;
        plain.LevelRun = {};
        plain.UnlockedRegions.clear();
        const std::vector<uint8_t> head = plain.GetBinaryData();
        EXPECT_TRUE(std::equal(head.begin(), head.end(), image.begin())) << "the version-10 bytes stand";
    }
}

TEST(LevelRunSection, ADamagedBlockIsDroppedAndTheRestKept) {
    const PlayerData d = Playing(true);
    const std::vector<uint8_t> image = d.GetBinaryData();
    PlayerData noRun = d;
    noRun.LevelRun = {};
    // The run's block is written last, so the size of the same save without a run is the offset at
    // which that block starts.
    const size_t start = noRun.GetBinaryData().size();
    for (size_t at = start; at < image.size(); ++at) {
        std::vector<uint8_t> flipped = image;
        // One flipped bit in any byte of the block must lose the run as a whole, while the
        // regions' block in front of it still reads.
        flipped[at] ^= 0x04;
        auto read = PlayerData::ProcessPlayerData(flipped);
        ASSERT_TRUE(read) << "byte " << at;
        EXPECT_TRUE(read->LevelRun.Empty()) << "byte " << at;
        EXPECT_EQ(read->UnlockedRegions, d.UnlockedRegions) << "byte " << at;
    }
    // The first cut removes the block entirely and the later ones leave part of it. Both give an
    // empty run and a save that still loads.
    for (size_t cut = start; cut < image.size(); ++cut) {
        auto read = PlayerData::ProcessPlayerData(std::span(image).first(cut));
        ASSERT_TRUE(read) << "cut at " << cut;
        EXPECT_TRUE(read->LevelRun.Empty()) << "cut at " << cut;
    }
}

TEST(LevelRunSection, ARestartRewindsTheLevelAndAResumeKeepsIt) {
    PlayerData d = PlayerData::GetNewSave();
    d.LevelNumber = 4;
    d.Resources = {{2, 40}};
    d.BuildingInfos = {{3, "Archery", 1, true}};
    // Records what the level starts from: 40 of resource 2, nothing of resource 1 and Warrior
    // level 1. The changes below are what a restart has to undo.
    d.BeginLevelRun(4);
    d.AddResource(1, 12);
    d.AddResource(2, 18);
    d.UpgradeUnit(UnitType::Warrior);
    d.BuildingBuilt(4, "WorkerHome", 1);
    d.ResourcePackGathered(4);
    d.ChangeCurrentStage(4, 2);
    d.EnemyBeaten(4, 2, 1);
    d.BeginLevelRun(4);  // a resume: the record of the level's start stays
    EXPECT_TRUE(d.IsEnemyBeaten(4, 2, 1));

    // Resource 2 stood at 40 + 18 = 58 and goes back to 40. Resource 1 was not held at the start,
    // so its 12 must disappear and not merely be left alone.
    d.RestartLevel(4);
    EXPECT_EQ(d.GetResource(2), 40) << "coins as the level began";
    EXPECT_EQ(d.GetResource(1), 0);
    EXPECT_EQ(d.WarriorUnitLevel, 1);
    EXPECT_FALSE(d.IsEnemyBeaten(4, 2, 1));
    EXPECT_EQ(d.GetStageInfo(4).StageNumber, 1);
    EXPECT_FALSE(d.GetLevelResourcePackInfo(4).ResourcePackGathered);
    EXPECT_FALSE(d.GetBuildingInfo(4, "WorkerHome", 1).Built);
    EXPECT_TRUE(d.GetBuildingInfo(3, "Archery", 1).Built) << "another level's records stay";

    d.BeginLevelRun(5);  // the next level starts its own record
    EXPECT_EQ(d.LevelRun.LevelNumber, 5);
    EXPECT_TRUE(d.LevelRun.Beaten.empty());
}

}  // namespace
}  // namespace fl
