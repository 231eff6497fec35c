// Best results, seen hints and a replay under way ride in a block of their own after LevelTime: every
// version-10 byte stays in its place, the bought regions' block reads as before, and a damaged block
// costs only itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/save/CampaignRecord.h"
#include "game/core/save/PlayerData.h"

namespace fl {
namespace {

PlayerData WithProgress() {
    PlayerData d = PlayerData::GetNewSave();
    d.RateUsLastTime = DateTime{638000000000000000, DateTime::Kind::Utc};
    d.LastSavedTime = d.RateUsLastTime;
    d.LevelNumber = 4;
    d.Resources = {{1, 12}, {2, 40}};
    d.CurrentLevelIndex = 3;
    d.LevelTime = 75;
    d.UnlockedRegions = {{4, 1}};
    return d;
}

PlayerData WithCampaign() {
    PlayerData d = WithProgress();
    d.Campaign.Record(0, 3, 61);
    d.Campaign.Record(1, 2, 140);
    d.Campaign.SetHintSeen(1);
    d.Campaign.SetHintSeen(2);
    return d;
}

TEST(CampaignRecord, ResultsFollowTheOtherBlocksAndEveryEarlierByteStays) {
    const std::vector<uint8_t> before = WithProgress().GetBinaryData();
    const std::vector<uint8_t> image = WithCampaign().GetBinaryData();
    ASSERT_GT(image.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), image.begin()))
        << "the version-10 bytes and the regions' block in their places";
    auto read = PlayerData::ProcessPlayerData(image);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Campaign, WithCampaign().Campaign);
    EXPECT_EQ(read->UnlockedRegions, WithProgress().UnlockedRegions);
    EXPECT_EQ(read->Campaign.Best(1)->BestSeconds, 140);
    EXPECT_TRUE(read->Campaign.HintSeen(2));
    EXPECT_FALSE(read->Campaign.HintSeen(0));

    // Without bought regions the block sits right after LevelTime and is found there too.
    PlayerData plain = WithCampaign();
    plain.UnlockedRegions.clear();
    auto alone = PlayerData::ProcessPlayerData(plain.GetBinaryData());
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->Campaign, plain.Campaign);
}

TEST(CampaignRecord, ABetterResultIsKeptAndAWorseOneLeavesIt) {
    CampaignRecord r;
    EXPECT_TRUE(r.Record(2, 1, 200)) << "a first win raises from none";
    EXPECT_TRUE(r.Record(2, 3, 250));
    EXPECT_FALSE(r.Record(2, 2, 120));
    ASSERT_NE(r.Best(2), nullptr);
    EXPECT_EQ(r.Best(2)->Stars, 3) << "stars never go down";
    EXPECT_EQ(r.Best(2)->BestSeconds, 120) << "the fastest win, whatever its stars";
    EXPECT_EQ(r.Results.size(), 1u);
}

// A replay in progress is written with the campaign's level number in the version-10 field, so a reader
// of that layout alone sees the campaign where it stands.
TEST(CampaignRecord, AReplayUnderWayKeepsTheCampaignsLevelNumberInTheFile) {
    PlayerData d = WithCampaign();
    d.Campaign.Replaying = CampaignRecord::Replay{4, {{1, 12}, {2, 40}}};
    d.LevelNumber = 1'000'000;
    const std::vector<uint8_t> image = d.GetBinaryData();
    auto read = PlayerData::ProcessPlayerData(image);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->LevelNumber, 4);
    ASSERT_TRUE(read->Campaign.Replaying);
    EXPECT_EQ(*read->Campaign.Replaying, *d.Campaign.Replaying);
}

TEST(CampaignRecord, ADamagedBlockIsLeftOutAndTheRestOfTheSaveKept) {
    const std::vector<uint8_t> image = WithCampaign().GetBinaryData();
    const size_t start = WithProgress().GetBinaryData().size();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool regionsKept = true;  // the block before ours is whole
    };
    std::vector<Case> cases;
    cases.push_back({"cut inside the block", std::vector<uint8_t>(image.begin(), image.end() - 3)});
    std::vector<uint8_t> flipped = image;
    flipped[start + 12] ^= 0x40;  // inside the payload: the checksum no longer matches
    cases.push_back({"a changed byte", flipped});
    std::vector<uint8_t> stale = WithProgress().GetBinaryData();  // a shorter save over the longer one
    stale.insert(stale.end(), image.begin() + static_cast<std::ptrdiff_t>(start), image.end());
    stale[20] ^= 1;  // its head differs from the one the block was summed with
    cases.push_back({"a stale tail of an older save", stale, false});
    for (const Case& c : cases) {
        auto read = PlayerData::ProcessPlayerData(c.bytes);
        ASSERT_TRUE(read) << c.what;
        EXPECT_TRUE(read->Campaign.Empty()) << c.what;
        EXPECT_EQ(read->LevelNumber, 4) << c.what;
        if (c.regionsKept) {
            EXPECT_EQ(read->UnlockedRegions, WithProgress().UnlockedRegions) << c.what;
        }
    }
}

}  // namespace
}  // namespace fl
