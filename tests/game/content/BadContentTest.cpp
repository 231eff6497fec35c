/*
 * Breaks the shipped game content in one place at a time and checks that ContentCheck reports the
 * fault with its file and place. A table of cases feeds one parameterised test. Each case works on
 * its own ContentFolder, a copy of the shipped files, damages a single file there, runs the check
 * over the folder and searches the report for one problem that holds both the file name and the
 * expected text. A separate test runs the check on an undamaged copy, so a fault found in a case
 * comes from the damage and not from the content it started with.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/content/ContentCheck.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// What stands where a content file should be.
enum class Shape { Text, Folder, Fifo, LinkToZeros };

// One broken file in an otherwise shipped content folder: the check names the file and the place, and
// nothing crashes or hangs. `from` is replaced by `to` in `file`; an empty `from` replaces the whole
// file and a null `to` removes it. A shape other than text puts that in the file's place instead.
struct BadContent {
    // Becomes the last part of the gtest name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // Relative to the content folder. Only its last part is looked for in the report, so
    // `levels/level02.json` is matched as `level02.json`.
    std::string file;
    // Has to match the shipped text character for character. Only its first occurrence is
    // replaced, so a fragment that appears several times breaks the earliest one.
    std::string from;
    // An empty string is not the same as null: it cuts `from` out of the text, or leaves a file of
    // no bytes when `from` is empty too, as in EmptyTable.
    std::optional<std::string> to;
    std::string expected;  // a fragment of the one problem that names the fault
    // Looked at before the other fields: with a shape other than Text, `from` and `to` are
    // ignored, and the rows leave them empty.
    Shape shape = Shape::Text;
};

// `count` more groups of 40 warriors at the start of the first stage's list.
std::string Groups(int count) {
    // The result stands in for the opening of the shipped list, so the groups already there follow
    // it and the comma after the last new group is needed. Groups(7) adds 7 * 40 = 280 units; the
    // 290 in the expected message includes 10 that the level places itself.
    std::string list;
    for (int i = 0; i < count; ++i)
        list += "{ \"position\": [0, 20], \"units\": [ { \"kind\": \"Warrior\", \"count\": 40 } ] }, ";
    return "\"enemyGroups\": [" + list;
}

// Makes a complete `decor` list of `count` pieces, then opens a second array named `unused`. The
// shipped pieces and their closing bracket come after the replaced text and fall into that array,
// which keeps the file valid JSON. With 600 pieces the level is past its limit of 512.
std::string Decor(int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? ", " : "") + "{\"position\": [-10, 4]}";
    return "\"decor\": [" + list + "], \"unused\": [";
}

const std::vector<BadContent>& Cases() {
    // Several numbers are picked to slip through a careless conversion. 4294967302 is 2^32 + 6, so
    // cut to 32 bits it would read as the valid shipped health 6, and 4294967295 would turn into
    // -1 as a signed 32-bit amount. 1e40 fits a double but not a float, while 1e999 fits neither.
    // In NoHealth the new row takes level 1 and the shipped row is renumbered 99, so the zero
    // health is not mixed up with a duplicate row. HugeFile adds only spaces, which leaves the
    // JSON valid and its size the sole fault.
    static const std::vector<BadContent> cases = {
        // missing field, wrong type
        {"MissingField", "levels/level01.json", "\"ground\": { \"x\": [-14, 14], \"z\": [-4, 42] },", "",
         "/ground: missing; expected an object"},
        {"WrongType", "levels.json", "\"levelId\": 2,", "\"levelId\": \"two\",",
         "/levels/1/levelId: expected a whole number, found string \"two\""},
        // out-of-range numbers
        {"HealthPast32Bits", "levels/level01.json", "\"health\": 6", "\"health\": 4294967302",
         "/stages/0/boxes/0/health: expected health from 1 to 1000, found 4294967302"},
        {"AmountPast31Bits", "levels/level01.json", "\"wood\": 7", "\"wood\": 4294967295",
         "/stages/0/boxes/0/reward/wood: expected an amount from 0 to 10000, found 4294967295"},
        {"DepthPastAFloat", "levels/level01.json", "\"depth\": 12", "\"depth\": 1e40",
         "/stages/0/depth: expected a number within float range"},
        {"NumberPastADouble", "levels.json", "\"levelId\": 1,", "\"levelId\": 1e999,",
         "line 5, column 18: not valid JSON: a number beyond the range of a double"},
        {"WholeLevelPastADouble", "levels/level02.json", "", "[1e400]",
         "line 1, column 2: not valid JSON: a number beyond the range of a double"},
        {"GroundPastAnyLevel", "levels/level01.json", "\"x\": [-14, 14]", "\"x\": [-14, 1e30]",
         "/ground/x: expected both edges within 1000 of the middle"},
        {"TemplateSizePastAnyPiece", "templates.json", "\"spinPeriod\": 2.0", "\"spinPeriod\": 3e38",
         "/resourcePickup/spinPeriod: expected a number above 0 and at most 10000"},
        {"NegativeCost", "balance/BuildingCost.csv", "Barracks,1,10,", "Barracks,1,-10,",
         "line 2: Wood '-10' is not from 0 to 1000000; line skipped"},
        {"NoHealth", "balance/WarriorUnitInfo.csv", "\n1,", "\n1,0,2,0,1.5,30,3\n99,",
         "line 2: Health '0' is not from 1 to 1000000; line skipped"},
        // deep nesting, huge files, limits of the engine
        {"DeepNesting", "levels/level01.json", "\"depth\": 12", "\"depth\": " + std::string(50000, '['),
         "nested more than 64 deep"},
        {"HugeFile", "levels/level01.json", "\"decor\": [", std::string(1100000, ' ') + "\"decor\": [",
         "bytes a content file may have; not read"},
        {"TooManyObstacles", "levels/level01.json", "\"decor\": [", Decor(600),
         "more than the 512 obstacles a level may have; the level is refused"},
        // limits of what can be played
        {"MoreUnitsThanPlay", "levels/level01.json", "\"enemyGroups\": [", Groups(7),
         "places 290 units, more than the 256 a level may have; the level is refused"},
        {"BoxNobodyBreaks", "levels/level01.json", "\"health\": 6", "\"health\": 1000000",
         "/stages/0/boxes/0/health: expected health from 1 to 1000, found 1000000"},
        {"RewardPastEveryPrice", "levels/level01.json", "\"wood\": 7", "\"wood\": 1000000",
         "/stages/0/boxes/0/reward/wood: expected an amount from 0 to 10000, found 1000000"},
        // what stands in a file's place
        {"LevelIsAFifo", "levels/level02.json", "", "", "level02.json: it is a FIFO, not a file; not read",
         Shape::Fifo},
        {"LevelLinksToEndlessZeros", "levels/level02.json", "", "",
         "level02.json: it is a device, not a file; not read", Shape::LinkToZeros},
        {"ListIsAFolder", "levels.json", "", "", "levels.json: it is a folder, not a file; not read",
         Shape::Folder},
        {"TableIsAFolder", "balance/WarriorUnitInfo.csv", "", "",
         "WarriorUnitInfo.csv: it is a folder, not a file; not read", Shape::Folder},
        {"TableIsAFifo", "balance/UnitCost.csv", "", "", "UnitCost.csv: it is a FIFO, not a file; not read",
         Shape::Fifo},
        {"EmptyTable", "balance/WarriorUnitInfo.csv", "", "",
         "WarriorUnitInfo.csv: the table is empty, without even its header"},
        // duplicates
        {"DuplicateKey", "templates.json", "\"spinPeriod\": 2.0,",
         "\"spinPeriod\": 2.0, \"spinPeriod\": 3.0,",
         "/resourcePickup/spinPeriod: key written twice in one object"},
        {"DuplicateLevelId", "levels.json", "\"levelId\": 2,", "\"levelId\": 1,",
         "/levels/1/levelId: level id 1 is used twice"},
        // a hex ground's owners are checked against the shipped players list
        {"HexOwnerNotAPlayer", "levels/level10.json", "\"owner\": 2,", "\"owner\": 3,",
         "/hexGround/owner: no player 3 in the players list; expected 0 (no one), 1, 2"},
        {"DuplicateSpotId", "levels/level03.json", "\"id\": \"archery\"", "\"id\": \"barracks\"",
         "/frontLine/spots/1/id: spot id \"barracks\" is used twice"},
        {"DuplicatePlayerId", "players.json", "\"id\": 2", "\"id\": 1",
         "/players/1/id: player id 1 is used twice"},
        // units are made from the players list's templates
        {"TemplateOfAnotherKind", "players.json", "\"warriorTemplate\": \"player_warrior\"",
         "\"warriorTemplate\": \"player_archer\"",
         "/players/0/warriorTemplate: \"player_archer\" makes a unit of kind Archer; expected a template of "
         "kind Warrior"},
        {"TemplateOfNothing", "players.json", "\"archerTemplate\": \"enemy_archer\"",
         "\"archerTemplate\": \"enemy_dragon\"",
         "/players/1/archerTemplate: \"enemy_dragon\" names no unit template; expected a template of kind "
         "Archer"},
        {"DuplicateRow", "balance/ArrowTowerInfo.csv", "\n2,", "\n1,",
         "line 3: a second row for 1; the first one counts"},
        // missing files
        {"MissingFile", "players.json", "", std::nullopt, "players.json: cannot be opened"},
        {"MissingLevel", "levels/level02.json", "", std::nullopt, "level02.json: cannot be opened"},
        {"MissingTable", "balance/UnitCost.csv", "", std::nullopt,
         "UnitCost.csv: balance table cannot be read"},
        // table columns
        {"ExtraCells", "balance/ArcherUnitInfo.csv", "1,7,2,0,1.80,30,3", "1,7,2,0,1.80,30,3,9",
         "line 2: expected 7 cells, found 8; the extra ones are ignored"},
        {"TooFewCells", "balance/ArcherUnitInfo.csv", "1,7,2,0,1.80,30,3", "1,7,2",
         "line 2: expected 7 cells, found 3; line skipped"},
        {"ColumnsInAnotherOrder", "balance/ArcherUnitInfo.csv", "Level,Health,Damage", "Level,Damage,Health",
         "line 1: header expected to name the columns "
         "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward"},
        // encoding
        {"TableNotUtf8", "balance/BuildingCost.csv", "Archery", "Arch\xE9ry",
         "line 5: bytes that are not UTF-8; the table is not read"},
        {"JsonNotUtf8", "levels.json", "Green Fields", "Green \xC0\xAF Fields",
         "line 4, column 27: not valid JSON"},
        // paths
        {"SceneOutsideTheFolder", "levels.json", "\"sceneName\": \"level02\"",
         "\"sceneName\": \"../../secret\"",
         "/levels/1/sceneName: expected a file name of letters, digits, '_' and '-' in the levels folder"},
        {"SceneWithAFolder", "levels.json", "\"sceneName\": \"level02\"", "\"sceneName\": \"levels/level02\"",
         "/levels/1/sceneName: expected a file name"},
    };
    return cases;
}

// A private copy of the shipped content that a test can damage. The shipped folder is only copied
// from, so the damage stays in the copy.
class ContentFolder {
  public:
    ContentFolder() {
        const std::filesystem::path shipped = std::getenv("FRONTLINE_CONTENT_DIR");
        for (const char* part : {"levels", "balance"})
            std::filesystem::copy(shipped / part, dir_ / part, std::filesystem::copy_options::recursive);
        // These files are named one by one, so a new top-level file that the check reads has to be
        // added here, or it is missing from the copy in every case.
        for (const char* file :
             {"levels.json", "players.json", "game_settings.json", "resources.json", "templates.json"})
            std::filesystem::copy(shipped / file, dir_ / file);
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }

  private:
    test::TempFolder dir_;
};

// Every level file shipped is in the list: one left out would never be played, nor checked.
TEST(BadContent, TheShippedContentPassesTheCheckAndEveryLevelFileIsListed) {
    ContentFolder content;
    ContentReport report;
    int levelFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content.Path() / "levels"))
        if (entry.path().extension() == ".json") ++levelFiles;
    // Without this, an empty levels folder could satisfy the count below as 13 + 0.
    ASSERT_GT(levelFiles, 0);
    // The lists, settings, resource kinds and templates, the eight tables, then one check per level.
    EXPECT_EQ(ContentCheck::Run(content.Path(), report), 13 + levelFiles)
        << "a file in content/levels is missing from content/levels.json";
    // The count alone shows that the files were visited; this shows that nothing was found wrong
    // in them.
    EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(report.Problems());
}

class BadContentCase : public ::testing::TestWithParam<BadContent> {};

// First puts the damage in place, then runs the check once. The order of the branches matters, as
// each one relies on the earlier ones having ruled out their own kind of case.
TEST_P(BadContentCase, IsReportedWithItsFileAndPlace) {
    const BadContent& c = GetParam();
    ContentFolder content;
    const std::filesystem::path file = content.Path() / c.file;
    if (c.shape != Shape::Text) {
        // The regular file has to go first, because a folder, FIFO or link cannot be created at a
        // path that is already taken.
        std::filesystem::remove(file);
        if (c.shape == Shape::Folder) std::filesystem::create_directory(file);
        if (c.shape == Shape::Fifo) {
            // mkfifo tells of a failure only through its return value, whereas the filesystem
            // calls around it throw.
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        }
        // Reading /dev/zero never reaches an end, so a check that read the file before looking at
        // what it is would not return.
        if (c.shape == Shape::LinkToZeros) std::filesystem::create_symlink("/dev/zero", file);
    } else if (!c.to) {
        std::filesystem::remove(file);
    } else if (c.from.empty()) {
        // Kept apart from the search below, since searching for an empty string succeeds at
        // position 0 and would insert `to` in front of the old text instead of replacing it.
        test::TempFolder::WriteText(file, *c.to);
    } else {
        std::string text = test::TempFolder::ReadText(file);
        const size_t at = text.find(c.from);
        // Stops the case with a clear message when the shipped content has changed; calling
        // replace with npos would throw instead.
        ASSERT_NE(at, std::string::npos) << "the fixture no longer holds " << c.from;
        text.replace(at, c.from.size(), *c.to);
        test::TempFolder::WriteText(file, text);
    }
    ContentReport report;
    ContentCheck::Run(content.Path(), report);
    const std::string fileName = file.filename().string();
    bool found = false;
    // Both fragments have to be in the same problem. The file name in one line and the fault in
    // another would not tell the reader where to look.
    for (const std::string& p : report.Problems())
        found = found || (p.find(fileName) != std::string::npos && p.find(c.expected) != std::string::npos);
    EXPECT_TRUE(found) << "expected a problem in " << fileName << " with '" << c.expected << "'; found "
                       << ::testing::PrintToString(report.Problems());
    // Guards against a cascade, where one fault sets off a long run of follow-up problems that
    // bury the useful line.
    EXPECT_LE(report.Problems().size(), 6u)
        << "one fault, a few lines: " << ::testing::PrintToString(report.Problems());
}

// Names the cases after their rows, for example
// `Classes/BadContentCase.IsReportedWithItsFileAndPlace/MissingField`, so a single one can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Classes, BadContentCase, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace fl
