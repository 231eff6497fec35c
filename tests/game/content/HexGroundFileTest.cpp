/*
 * Checks both ways a hex ground's owners become designer-style text: describing an owner grid in
 * memory, and writing it into a level file on disk. The written file is loaded again through
 * LevelFile, so the round trip is judged by the owners a level ends up with, while text
 * comparisons guard the parts around them. A level without a hex ground has to be refused and left
 * unchanged.
 */
#include "game/content/HexGroundFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/content/LevelFile.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// Owners run row by row from row 0, so tile (column, row) sits at row * columns + column: with 3
// columns, column 1 of row 2 is index 7.
HexGroundData Ground(int columns, int rows, std::vector<int> owners) {
    HexGroundData g;
    g.columns = columns;
    g.rows = rows;
    g.owners = std::move(owners);
    return g;
}

// The owners are written the way a designer writes them: the common owner, whole rows, single tiles.
TEST(HexGroundFile, OwnersAreDescribedByTheCommonOwnerWholeRowsAndTiles) {
    // 3 columns, 5 rows from the south: rows 0 and 1 the player's, row 2 the enemy's but one tile, rows 3
    // and 4 the enemy's.
    const HexGroundFile::Owners o =
        HexGroundFile::Describe(Ground(3, 5, {1, 1, 1, 1, 1, 1, 2, 0, 2, 2, 2, 2, 2, 2, 2}));
    // Of the 15 tiles, 8 belong to 2, 6 to 1 and one to 0, so 2 is the common owner, and rows 3
    // and 4 need no entry.
    EXPECT_EQ(o.owner, 2);
    ASSERT_EQ(o.rows.size(), 1u);
    EXPECT_EQ(o.rows[0].from, 0);
    EXPECT_EQ(o.rows[0].to, 1);
    EXPECT_EQ(o.rows[0].owner, 1);
    ASSERT_EQ(o.tiles.size(), 1u);
    EXPECT_EQ(o.tiles[0].column, 1);
    EXPECT_EQ(o.tiles[0].row, 2);
    EXPECT_EQ(o.tiles[0].owner, 0);
}

std::string Read(const std::filesystem::path& f) {
    std::ifstream in(f);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HexGroundFile, WritingBackReadsAsTheSameOwnersAndKeepsTheRestOfTheFile) {
    test::TempFolder folder;
    const auto file = folder.Path() / "level.json";
    const std::string head = R"({
  "ground": { "x": [-6, 6], "z": [0, 20] },
  "hexGround": { "size": [3, 4], "outerRadius": 1.5, "owner": 2, "tiles": [ { "column": 0, "row": 0, "owner": 1 } ] },
)";
    const std::string tail = R"(  "camera": { "playerBase": [0, 4], "finish": [0, 16] },
  "frontLine": { "center": [0, 6], "spots": [ { "id": "a", "position": [0, 5] } ] },
  "stages": [ { "number": 1, "line": [0, 8], "depth": 10,
    "boxes": [ { "position": [0, 12], "reward": { "wood": 7 } } ] } ]
}
)";
    // The temporary stream closes at the end of this statement, which flushes the text before
    // WriteOwners opens the file.
    std::ofstream(file) << head << tail;
    const HexGroundData painted = Ground(3, 4, {1, 1, 1, 0, 0, 0, 2, 2, 1, 2, 2, 2});
    std::string error;
    ASSERT_TRUE(HexGroundFile::WriteOwners(file, painted, error)) << error;
    const std::string written = Read(file);
    EXPECT_EQ(written.substr(written.find("  \"camera\"")), tail) << "everything after it is as it was";
    EXPECT_NE(written.find("\"size\": [3, 4]"), std::string::npos) << written;
    ContentReport report;
    const auto level = LevelFile::Load(file, report, {}, {1, 2});
    ASSERT_TRUE(level && level->hexGround && report.Ok())
        << (report.Problems().empty() ? written : report.Problems().front());
    EXPECT_EQ(level->hexGround->owners, painted.owners);
    EXPECT_FLOAT_EQ(level->hexGround->outerRadius, 1.5f);

    // A level without a hex ground is left alone.
    const auto plain = folder.Path() / "plain.json";
    std::ofstream(plain) << "{\n" << tail;
    EXPECT_FALSE(HexGroundFile::WriteOwners(plain, painted, error));
    EXPECT_NE(error.find("/hexGround: not found"), std::string::npos) << error;
    EXPECT_EQ(Read(plain), "{\n" + tail);
}

}  // namespace
}  // namespace fl
