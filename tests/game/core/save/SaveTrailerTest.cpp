// Bought regions ride after LevelTime, where the version-10 layout ends: the layout before them is
// untouched, a reader of that layout alone gets the same record, and a damaged or foreign tail never
// costs the rest of the save.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/save/PlayerData.h"
#include "game/core/save/SaveTrailer.h"

namespace fl {
namespace {

// Head and image in the tests below come from separate calls and are compared byte for byte, so
// both times are constants instead of the clock. Each list gets at least one entry, so that the
// variable-length parts of the layout hold data too.
PlayerData WithProgress() {
    PlayerData d = PlayerData::GetNewSave();
    d.RateUsLastTime = DateTime{638000000000000000, DateTime::Kind::Utc};
    d.LastSavedTime = d.RateUsLastTime;
    d.LevelNumber = 6;
    d.TutorialStage = 4;
    d.Resources = {{1, 12}, {2, 40}};
    d.BuildingInfos = {{6, "WorkerHome1", 1, true}};
    d.StageInfos = {{6, 2}};
    d.LevelResourcePackInfos = {{6, true}};
    d.CurrentLevelIndex = 3;
    d.LevelTime = 75;
    return d;
}

// Two regions of one level, one of another and a negative region number: the round trip has to
// keep the order, both halves of each pair and the sign.
PlayerData WithRegions() {
    PlayerData d = WithProgress();
    d.UnlockedRegions = {{6, 1}, {6, 2}, {9, -3}};
    return d;
}

std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Compares by serialising both records, so it covers whatever GetBinaryData writes without naming
// fields. The regions are cleared on copies first, since they would add a block to one side; the
// arguments stay as they were.
void ExpectSameLayoutFields(const PlayerData& a, const PlayerData& b) {
    PlayerData x = a, y = b;
    x.UnlockedRegions.clear();
    y.UnlockedRegions.clear();
    EXPECT_EQ(x.GetBinaryData(), y.GetBinaryData());
}

TEST(SaveTrailer, ASaveWithoutBoughtRegionsIsThePlainLayout) {
    // Pins the length of a new save, so a field added to or dropped from the layout shows up here.
    EXPECT_EQ(PlayerData::GetNewSave().GetBinaryData().size(), 89u);
    std::vector<uint8_t> image = WithProgress().GetBinaryData();
    std::vector<uint8_t> plain = image;
    // An empty list adds no bytes at all, not even a magic or a zero count.
    SaveTrailer::Append(plain, {});
    EXPECT_EQ(plain, image);
}

TEST(SaveTrailer, RegionsFollowLevelTimeAndAPlainReaderSeesTheSameRecord) {
    const std::vector<uint8_t> head = WithProgress().GetBinaryData();
    const std::vector<uint8_t> image = WithRegions().GetBinaryData();
    // std::equal below walks head.size() bytes of image without checking its end, so a shorter
    // image has to stop the test here.
    ASSERT_GT(image.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), image.begin())) << "every version-10 byte in its place";
    EXPECT_TRUE(std::equal(std::begin(SaveTrailer::kMagic), std::end(SaveTrailer::kMagic),
                           image.begin() + static_cast<std::ptrdiff_t>(head.size())));

    auto full = PlayerData::ProcessPlayerData(image);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->UnlockedRegions, WithRegions().UnlockedRegions);
    // A version-10 reader stops at LevelTime: the same bytes without what follows.
    auto plain = PlayerData::ProcessPlayerData(std::span(image).first(head.size()));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->UnlockedRegions.empty());
    ExpectSameLayoutFields(*plain, *full);
}

TEST(SaveTrailer, ADamagedOrForeignTailIsIgnoredAndTheSaveKept) {
    const std::vector<uint8_t> head = WithProgress().GetBinaryData();
    const std::vector<uint8_t> image = WithRegions().GetBinaryData();
    const size_t trailer = image.size() - head.size();
    // The tail of a longer save of another record: its block does not belong to these bytes.
    PlayerData other = WithRegions();
    // LevelTime 76 instead of 75 changes the bytes before the block but not their number, so
    // head.size() finds the block in otherImage too. The block is well formed and holds the same
    // regions; what rules it out is that it follows the wrong head.
    other.LevelTime = 76;
    const std::vector<uint8_t> otherImage = other.GetBinaryData();
    const std::vector<uint8_t> stale =
        Cat(head, std::vector<uint8_t>(otherImage.begin() + static_cast<std::ptrdiff_t>(head.size()),
                                       otherImage.end()));

    struct Case {
        std::string what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases{{"another save's block", stale}};
    // The limits leave out the two valid files: a cut of 0 is the plain layout, and a cut of
    // trailer bytes is the whole image.
    for (size_t cut = 1; cut < trailer; ++cut)
        cases.push_back({"cut " + std::to_string(cut) + " bytes into the block",
                         std::vector<uint8_t>(
                             image.begin(), image.begin() + static_cast<std::ptrdiff_t>(head.size() + cut))});
    // Damages one byte of the block at a time, from the first byte of the magic to the last of the
    // file, so no position may go unchecked by the reader.
    for (size_t at = head.size(); at < image.size(); ++at) {
        std::vector<uint8_t> flipped = image;
        flipped[at] ^= 0x10;
        cases.push_back({"byte " + std::to_string(at) + " flipped", flipped});
    }
    std::vector<uint8_t> huge = head;
    huge.insert(huge.end(), std::begin(SaveTrailer::kMagic), std::end(SaveTrailer::kMagic));
    // Read as a little-endian 32-bit number this is 2147483647, the largest positive signed value,
    // with no byte behind it. It is not negative, and adding an offset to it in 32 bits would
    // overflow.
    huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0x7F});
    cases.push_back({"a length past the file", huge});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = PlayerData::ProcessPlayerData(c.bytes);
        // Stops before the optional is dereferenced; the trace names the case that failed.
        ASSERT_TRUE(read) << "the save itself is taken";
        EXPECT_TRUE(read->UnlockedRegions.empty());
        ExpectSameLayoutFields(*read, WithProgress());
    }
}

TEST(SaveTrailer, BytesAfterTheBlockAreIgnored) {
    // Unlike the damage above, four extra bytes leave the regions readable, so the reader cannot
    // take the end of the file as the end of the block.
    std::vector<uint8_t> image = Cat(WithRegions().GetBinaryData(), {0xDE, 0xAD, 0xBE, 0xEF});
    auto read = PlayerData::ProcessPlayerData(image);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->UnlockedRegions, WithRegions().UnlockedRegions);
}

// A lookup matches level and region together: with {6, 1} stored, neither (7, 1) nor (6, 2) is
// found.
TEST(SaveTrailer, ARegionIsRecordedOncePerLevel) {
    PlayerData d = PlayerData::GetNewSave();
    d.UnlockedRegions.clear();
    EXPECT_FALSE(d.IsRegionUnlocked(6, 1));
    d.UnlockedRegions.push_back({6, 1});
    EXPECT_TRUE(d.IsRegionUnlocked(6, 1));
    EXPECT_FALSE(d.IsRegionUnlocked(7, 1)) << "a level played again later has its regions closed";
    EXPECT_FALSE(d.IsRegionUnlocked(6, 2));
}

}  // namespace
}  // namespace fl
