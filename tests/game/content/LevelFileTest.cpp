/*
 * Checks how a level's JSON becomes LevelData and which problems are reported on the way. The
 * earlier tests load real content or a hand-written broken level; the later ones start from one
 * small valid level, change places in it and pass it through a helper that writes a temporary
 * file, loads it and returns the level with its messages. The table-driven cases share a single
 * test body that compares the whole list of messages, so an extra, missing or reordered one fails.
 * The two tests that read real content need FRONTLINE_CONTENT_DIR to be set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/content/LevelFile.h"
#include "game/core/flow/LevelsList.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// The resource names a reward or price may use. Messages about an unknown resource list them in
// sorted order (coin, iron, stone, wood), so a name added here has to be added to those expected
// texts too. The tests use "gold" as the unknown one, so it must stay out.
const std::set<std::string> kResources = {"wood", "coin", "stone", "iron"};

TEST(LevelFile, ShippedLevelsAreValidAndListed) {
    auto content = std::filesystem::path(std::getenv("FRONTLINE_CONTENT_DIR"));
    ContentReport report;
    // One report collects the problems of the list and of the levels after it, so a single run
    // shows them together at the end.
    LevelsList list = LevelsList::Load(content / "levels.json", report);
    ASSERT_FALSE(list.Levels().empty());
    // Starts at 0 so that the first level passes whatever its size. Equal sizes pass as well:
    // stage counts 2, 2, 3 are fine, while 3, 2 fails at the second level.
    size_t previousStages = 0;
    for (const LevelInfo& info : list.Levels()) {
        auto level = LevelFile::Load(content / "levels" / (info.SceneName + ".json"), report, kResources);
        // Stops the test here because the lines below dereference the level.
        ASSERT_TRUE(level) << info.SceneName;
        EXPECT_GE(level->stages.size(), previousStages) << "levels grow in size";
        previousStages = level->stages.size();
    }
    // ADD_FAILURE does not end the test, so the loop prints each problem rather than stopping at
    // the first.
    for (auto& p : report.Problems())
        ADD_FAILURE() << p;
}

TEST(LevelFile, TheExampleOfTheDocsIsAValidLevel) {
    // The docs folder is taken to be a sibling of the content folder, so the path goes up one step
    // from the content folder.
    auto docs = std::filesystem::path(std::getenv("FRONTLINE_CONTENT_DIR")) / ".." / "docs" / "levels.md";
    std::ifstream in(docs);
    ASSERT_TRUE(in) << docs;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The inner find places the search after the heading, so a JSON block earlier in the document
    // is not picked up. If the heading is missing it returns npos, the outer find then returns
    // npos too, and the check below catches both cases.
    const size_t start = text.find("```json\n", text.find("## Example"));
    ASSERT_NE(start, std::string::npos);
    // The opening fence with its line break is 8 characters long, so start + 8 is the first
    // character of the JSON. Searching from there keeps the opening fence from being taken for the
    // closing one.
    const size_t end = text.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    test::TempFolder dir;
    auto file = dir.Path() / "example.json";
    // The length leaves out the opening fence: with start at 100 and end at 150, the 42 characters
    // from 108 on are written.
    std::ofstream(file) << text.substr(start + 8, end - start - 8);
    ContentReport report;
    auto level = LevelFile::Load(file, report, kResources);
    ASSERT_TRUE(level);
    EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(report.Problems());
    // From here on the test is tied to what the documented example contains: two stages, enemy
    // groups in the first, towers in the second and start units at the first spot. Changing the
    // example in the docs may mean changing these lines.
    ASSERT_EQ(level->stages.size(), 2u);
    EXPECT_FALSE(level->stages[0].enemyGroups.empty());
    EXPECT_FALSE(level->stages[1].towers.empty());
    EXPECT_FALSE(level->frontLine.spots.front().startUnits.empty());
}

TEST(LevelFile, OrderOfRewardsIsKeptAndMistakesAreNamed) {
    test::TempFolder dir;
    auto file = dir.Path() / "broken.json";
    // Holds five mistakes on purpose: a ground whose west lies east of its east, a misspelt field,
    // an unknown resource, a negative depth and a gap in the stage numbers.
    std::ofstream(file) << R"({
      "ground": {"x": [5, -5], "z": [0, 30]},
      "camera": {"playerBase": [0, 5], "finish": [0, 25]},
      "frontLine": {"center": [0, 10], "spots": [{"id": "a", "postion": [0, 9]}]},
      "stages": [
        {"number": 1, "line": [0, 10], "boxes": [{"position": [0, 15], "reward": {"stone": 3, "wood": 7, "gold": 2}}]},
        {"number": 3, "line": [0, 20], "depth": -1}
      ]
    })";
    ContentReport report;
    auto level = LevelFile::Load(file, report, kResources);
    // Mistakes in values do not stop a level from loading; the report is where they show up.
    ASSERT_TRUE(level);
    ASSERT_EQ(level->stages.size(), 2u);
    const auto& reward = level->stages[0].boxes[0].reward;
    // The reward lists three resources, but gold is unknown and is left out, so stone and wood
    // remain.
    ASSERT_EQ(reward.size(), 2u);
    EXPECT_EQ(reward[0].resource, "stone") << "rewards keep the order they are written in";
    EXPECT_EQ(reward[1].amount, 7);
    // The depth of -1 is refused and the default of 10 takes its place.
    EXPECT_EQ(level->stages[1].depth, 10.0f);

    // Looks for a fragment instead of a whole message, because the messages here still carry the
    // path of the temporary file. The tests further down strip that path and compare in full.
    auto has = [&](const std::string& fragment) {
        for (auto& p : report.Problems())
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("/ground/x: expected [west, east]"));
    EXPECT_TRUE(has("/frontLine/spots/0/postion: unknown field"));
    EXPECT_TRUE(has("/stages/0/boxes/0/reward/gold: unknown resource"));
    EXPECT_TRUE(has("/stages/1/depth: expected a depth above 0"));
    // The stages are numbered 1 and 3. With two stages the numbers must be 1 and 2, so the 3 in
    // second place is the one named.
    EXPECT_TRUE(has("/stages: expected stage numbers 1 to 2 each once; found 3 in place 2"));
    // The exact count shows that one mistake does not set off others: the misspelt position of the
    // spot is reported as an unknown field, with no second message about a missing position.
    EXPECT_EQ(report.Problems().size(), 5u) << ::testing::PrintToString(report.Problems());
}

// A small valid level; each case below changes one place of it.
nlohmann::ordered_json BaseLevel() {
    // The expected messages quote these numbers, so changing one breaks cases below. The ground
    // spans x from -10 to 10 and z from 0 to 40; stage 1 starts at z 10 and is 12 deep, so it ends
    // at 22, where stage 2 begins. The spot lists no kinds and so takes every fighter. Optional
    // parts such as towers, buildings, regions and the tutorial are absent, which lets tests add
    // them and see their defaults.
    return nlohmann::ordered_json::parse(R"({
      "ground": {"x": [-10, 10], "z": [0, 40]},
      "camera": {"playerBase": [0, 5], "finish": [0, 30]},
      "frontLine": {"center": [0, 10], "spots": [{"id": "a", "position": [0, 9]}]},
      "stages": [
        {"number": 1, "line": [0, 10], "depth": 12,
         "enemyGroups": [{"position": [0, 16], "units": [{"kind": "Warrior", "count": 2}]}]},
        {"number": 2, "line": [0, 22], "depth": 12}
      ]
    })");
}

// What one load gave: the level, empty if the loader returned none, and the messages in the order
// they were reported. Tests assert on the level before dereferencing it.
struct Loaded {
    std::optional<LevelData> level;
    std::vector<std::string> problems;  // without the file name
};

// Takes JSON through a real file, so that tests cover the same path as a level on disk. The result
// is returned by value and holds its own copies of the messages, so it outlives the local folder
// and report.
Loaded LoadJson(const nlohmann::ordered_json& json) {
    test::TempFolder dir;
    auto file = dir.Path() / "level.json";
    // The unnamed stream is destroyed at the end of the statement and flushes its text; a named
    // one would still be open when Load reads the file below.
    std::ofstream(file) << json.dump(2);
    ContentReport report;
    Loaded out;
    out.level = LevelFile::Load(file, report, kResources);
    // Cuts the path and the two characters after it from each message, which leaves text starting
    // at the JSON pointer, such as "/stages/0/depth: ...". This relies on a message starting with
    // the path exactly as file.string() gives it.
    for (const std::string& p : report.Problems())
        out.problems.push_back(p.substr(file.string().size() + 2));
    return out;
}

TEST(LevelFile, ReadsGroupsTowersAndSpotUnitsWithTheirDefaults) {
    auto json = BaseLevel();
    // The two forms a group can take: the first gives a centre with kinds and counts, the second
    // places its fighters one by one and gives no centre.
    json["stages"][0]["enemyGroups"] = nlohmann::ordered_json::parse(R"([
      {"position": [-3, 15], "units": [{"kind": "Warrior", "count": 3}, {"kind": "Archer", "count": 1}]},
      {"level": -2, "fighters": [{"kind": "SpearWarrior", "position": [2, 14]},
                                  {"kind": "HeavyKnight", "position": [4, 18]}]}
    ])");
    json["stages"][1]["towers"] = nlohmann::ordered_json::parse(R"([
      {"position": [0, 30]},
      {"position": [5, 28], "level": 3, "radius": 6.5, "reward": {"coin": 8}},
      {"position": [-5, 28], "level": 0}
    ])");
    // Player towers stand at the top level of the file, outside the stages, and may lie south of
    // the first stage's line, as this one does at z 4.
    json["playerTowers"] = nlohmann::ordered_json::parse(R"([{"position": [6, 4], "level": 2}])");
    json["frontLine"]["spots"] = nlohmann::ordered_json::parse(R"([
      {"id": "barracks", "position": [-1, 9], "startUnits": [{"kind": "Warrior", "count": 4}]},
      {"id": "archery", "position": [1, 9], "unitsTypes": ["Archer"],
       "startUnits": [{"kind": "Archer", "count": 2}]},
      {"id": "home", "position": [3, 9], "unitsTypes": ["Worker", "Warrior"],
       "startUnits": [{"kind": "Worker", "count": 1}, {"kind": "Warrior", "count": 0}]}
    ])");
    Loaded loaded = LoadJson(json);
    ASSERT_TRUE(loaded.level);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    const LevelData& level = *loaded.level;

    ASSERT_EQ(level.stages[0].enemyGroups.size(), 2u);
    const EnemyGroupData& counted = level.stages[0].enemyGroups[0];
    EXPECT_EQ(counted.level, 1) << "a group stands one level above the player unless told";
    // A two-number position is [x, z] and the height becomes 0, so [-3, 15] reads as (-3, 0, 15).
    EXPECT_EQ(counted.position, glm::vec3(-3, 0, 15));
    ASSERT_EQ(counted.units.size(), 2u);
    EXPECT_EQ(counted.units[0].kind, UnitType::Warrior);
    EXPECT_EQ(counted.units[0].count, 3);
    EXPECT_EQ(counted.units[1].kind, UnitType::Archer);
    EXPECT_TRUE(counted.fighters.empty());
    const EnemyGroupData& placed = level.stages[0].enemyGroups[1];
    // Negative levels are valid for a group, whose range is -100 to 100. A tower's level starts at
    // 0.
    EXPECT_EQ(placed.level, -2);
    ASSERT_EQ(placed.fighters.size(), 2u);
    EXPECT_EQ(placed.fighters[1].kind, UnitType::HeavyKnight);
    EXPECT_EQ(placed.fighters[1].position, glm::vec3(4, 0, 18));
    // The fighters stand at [2, 14] and [4, 18], so the centre is ((2 + 4) / 2, 0, (14 + 18) / 2)
    // = (3, 0, 16).
    EXPECT_EQ(placed.position, glm::vec3(3, 0, 16)) << "a placed group's centre is its fighters' mean";

    ASSERT_EQ(level.stages[1].towers.size(), 3u);
    // An explicit 0 has to survive as 0 and not be taken for a level left out, which would give
    // the default of 1 checked on the next line.
    EXPECT_EQ(level.stages[1].towers[2].level, 0) << "0: the player's own archer level";
    EXPECT_EQ(level.stages[1].towers[0].level, 1);
    // This tower gives nothing but a position, so its radius of 4 and its empty reward are the
    // defaults.
    EXPECT_FLOAT_EQ(level.stages[1].towers[0].radius, 4.0f);
    EXPECT_TRUE(level.stages[1].towers[0].reward.empty());
    EXPECT_EQ(level.stages[1].towers[1].level, 3);
    EXPECT_FLOAT_EQ(level.stages[1].towers[1].radius, 6.5f);
    ASSERT_EQ(level.stages[1].towers[1].reward.size(), 1u);
    EXPECT_EQ(level.stages[1].towers[1].reward[0].amount, 8);
    ASSERT_EQ(level.playerTowers.size(), 1u);
    EXPECT_EQ(level.playerTowers[0].position, glm::vec3(6, 0, 4));
    EXPECT_EQ(level.playerTowers[0].level, 2);

    const auto& spots = level.frontLine.spots;
    ASSERT_EQ(spots.size(), 3u);
    // A spot without unitsTypes gets the default list. A worker can stand only at a spot that
    // names Worker itself, as the third one does.
    EXPECT_EQ(spots[0].unitsTypes, DefaultSpotUnitsTypes()) << "every fighter, no worker";
    ASSERT_EQ(spots[0].startUnits.size(), 1u);
    EXPECT_EQ(spots[0].startUnits[0].count, 4);
    EXPECT_EQ(spots[1].unitsTypes, std::vector<UnitType>{UnitType::Archer});
    EXPECT_EQ(spots[1].startUnits[0].kind, UnitType::Archer);
    EXPECT_EQ(spots[2].unitsTypes, (std::vector<UnitType>{UnitType::Worker, UnitType::Warrior}));
    // The Warrior entry with a count of 0 stays in the list: zero is a valid count, unlike a
    // negative one, which drops its entry.
    ASSERT_EQ(spots[2].startUnits.size(), 2u);
    EXPECT_EQ(spots[2].startUnits[0].kind, UnitType::Worker);
}

TEST(LevelFile, TheDesignedTimeIsReadInRangeAndDefaultsToFiveMinutes) {
    auto json = BaseLevel();
    // The base level gives no time, so this is the default: 5 * 60 = 300 seconds. Whole numbers of
    // this size are exact in a float, so a plain comparison is enough.
    EXPECT_EQ(LoadJson(json).level->designedTime, 300.0f);
    json["designedTime"] = 150;
    Loaded loaded = LoadJson(json);
    EXPECT_EQ(loaded.level->designedTime, 150.0f);
    EXPECT_TRUE(loaded.problems.empty());
    // Below the minimum of 10. The value is refused outright and not clamped, so the result is 300
    // and not 10.
    json["designedTime"] = 5;
    loaded = LoadJson(json);
    EXPECT_EQ(loaded.level->designedTime, 300.0f) << "a time out of range keeps the default";
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_NE(loaded.problems[0].find("/designedTime: expected seconds from 10 to 36000"), std::string::npos)
        << loaded.problems[0];
}

// One row of the tables below: a single change to the base level and the messages it must cause.
struct BadCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its suite instantiation. Different instantiations may
    // reuse a name, as MissingPosition does, because their prefixes differ.
    const char* name;
    const char* pointer;  // the place of the base level that the case replaces
    // JSON text that is parsed before use, so a string value needs its own quotes inside the raw
    // literal: R"("warrior")" is a JSON string, while a bare warrior would fail to parse.
    const char* value;
    // The complete list in the order reported, each message without the file name.
    std::vector<std::string> problems;
};

// Holds no state; it exists so that the instantiations below can feed their rows to the same test
// body.
class LevelFileBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelFileBadInput, IsNamedByPointerAndWhatWasExpected) {
    const BadCase& c = GetParam();
    auto json = BaseLevel();
    // Assigning through a JSON pointer replaces the whole value at that place and creates it if it
    // is absent. So "/stages/0/enemyGroups/0/units/0/count" changes one number and keeps the kind
    // beside it, while "/buildings" adds a list the base level does not have.
    json[nlohmann::ordered_json::json_pointer(c.pointer)] = nlohmann::ordered_json::parse(c.value);
    Loaded loaded = LoadJson(json);
    ASSERT_TRUE(loaded.level) << "a level with mistakes still loads, with defaults in their places";
    // Compares whole vectors: follow-up messages count, and so does their order.
    EXPECT_EQ(loaded.problems, c.problems);
}

// Spelt and ordered as the messages print them; Worker and General are left out because neither is
// a fighter. It is a char pointer, so joining it to a literal needs a std::string on one side,
// which is why some rows wrap it in one.
const char* kFighterKinds = "Warrior, ArmoredKnight, Archer, HeavyKnight, SpearWarrior";
// Where the base level's one enemy group sits. The rows' pointer field is a char pointer and
// spells this path out; only the expected messages are built from this string.
const std::string kGroup = "/stages/0/enemyGroups/0";

// An entry with a bad kind or count is dropped. If no fighter is left, "expected at least one
// fighter" follows as a second message; rows that keep a valid entry beside the bad one expect a
// single message. The cap of 40 holds for one count (41) and for the sum (30 + 20 = 50). [0, 30]
// is on the ground but beyond stage 1, which ends at 10 + 12 = 22. 1e39 exceeds the largest float,
// about 3.4e38, and 3000000000 exceeds a 32-bit int, so it must be reported as written and not
// wrapped.
INSTANTIATE_TEST_SUITE_P(
    Groups, LevelFileBadInput,
    ::testing::Values(
        BadCase{"WrongKindName",
                "/stages/0/enemyGroups/0/units",
                R"([{"kind": "Knight", "count": 2}, {"kind": "Warrior", "count": 1}])",
                {kGroup + "/units/0/kind: unknown unit kind \"Knight\"; expected one of " + kFighterKinds}},
        BadCase{"KindsAreCaseSensitive",
                "/stages/0/enemyGroups/0/units/0/kind",
                R"("warrior")",
                {kGroup + "/units/0/kind: unknown unit kind \"warrior\"; expected one of " + kFighterKinds,
                 kGroup + "/units: expected at least one fighter"}},
        BadCase{
            "WorkersDoNotFight",
            "/stages/0/enemyGroups/0/units/0/kind",
            R"("Worker")",
            {kGroup + "/units/0/kind: a kind not allowed here \"Worker\"; expected one of " + kFighterKinds,
             kGroup + "/units: expected at least one fighter"}},
        BadCase{"KindNotAText",
                "/stages/0/enemyGroups/0/units/0/kind",
                "2",
                {kGroup + "/units/0/kind: expected a text, found number 2",
                 kGroup + "/units: expected at least one fighter"}},
        BadCase{"NegativeCount",
                "/stages/0/enemyGroups/0/units",
                R"([{"kind": "Warrior", "count": -2}, {"kind": "Archer", "count": 1}])",
                {kGroup + "/units/0/count: expected a count from 0 to 40, found -2"}},
        BadCase{"CountAboveTheCap",
                "/stages/0/enemyGroups/0/units/0/count",
                "41",
                {kGroup + "/units/0/count: expected a count from 0 to 40, found 41",
                 kGroup + "/units: expected at least one fighter"}},
        BadCase{"MissingCount",
                "/stages/0/enemyGroups/0/units",
                R"([{"kind": "Warrior"}])",
                {kGroup + "/units/0/count: missing; expected a count",
                 kGroup + "/units: expected at least one fighter"}},
        BadCase{"TooManyInAll",
                "/stages/0/enemyGroups/0/units",
                R"([{"kind": "Warrior", "count": 30}, {"kind": "Archer", "count": 20}])",
                {kGroup + "/units: expected at most 40 fighters in a group, found 50"}},
        BadCase{"EmptyGroup",
                "/stages/0/enemyGroups/0/units",
                "[]",
                {kGroup + "/units: expected at least one fighter"}},
        BadCase{"MissingPosition",
                "/stages/0/enemyGroups/0",
                R"({"units": [{"kind": "Warrior", "count": 3}]})",
                {kGroup + "/position: missing; expected [x, y, z]"}},
        BadCase{"PositionOutOfFloatRange",
                "/stages/0/enemyGroups/0/position",
                "[0, 1e39]",
                {kGroup + "/position: expected [x, z] or [x, y, z], found array [0,1e+39]"}},
        BadCase{"PositionOffTheGround",
                "/stages/0/enemyGroups/0/position",
                "[-30, 16]",
                {kGroup + "/position: expected a point on the ground (x from -10 to 10, z from 0 to 40), "
                          "found [-30, 16]"}},
        BadCase{"PositionInAnotherStage",
                "/stages/0/enemyGroups/0/position",
                "[0, 30]",
                {kGroup + "/position: expected a point in stage 1's territory (x from -10 to 10, z from 10 "
                          "to 22), found [0, 30]"}},
        BadCase{"UnknownField",
                "/stages/0/enemyGroups/0/leader",
                R"("Bob")",
                {kGroup + "/leader: unknown field; expected one of position, level, units, fighters"}},
        BadCase{"LevelOutOfRange",
                "/stages/0/enemyGroups/0/level",
                "1000",
                {kGroup + "/level: expected a level from -100 to 100, found 1000"}},
        BadCase{"LevelBeyond32Bits",
                "/stages/0/enemyGroups/0/level",
                "3000000000",
                {kGroup + "/level: expected a level from -100 to 100, found 3000000000"}},
        BadCase{"LevelNotWhole",
                "/stages/0/enemyGroups/0/level",
                "2.5",
                {kGroup + "/level: expected a whole number, found number 2.5"}},
        BadCase{"BothUnitsAndFighters",
                "/stages/0/enemyGroups/0/fighters",
                R"([{"kind": "Archer", "position": [1, 15]}])",
                {kGroup + "/fighters: expected either units or fighters, not both"}},
        BadCase{"NeitherUnitsNorFighters",
                "/stages/0/enemyGroups/0",
                R"({"position": [0, 16]})",
                {kGroup + ": expected units (kinds and counts) or fighters (each with its position)"}},
        BadCase{"FighterWithoutPosition",
                "/stages/0/enemyGroups/0",
                R"({"fighters": [{"kind": "Archer"}, {"kind": "Warrior", "position": [0, 15]}]})",
                {kGroup + "/fighters/0/position: missing; expected [x, y, z]"}},
        BadCase{
            "PlacedGroupWithACentre",
            "/stages/0/enemyGroups/0",
            R"({"position": [0, 15], "fighters": [{"kind": "Warrior", "position": [0, 15]}]})",
            {kGroup + "/position: expected no position: a group of placed fighters stands where they do"}},
        BadCase{"GroupsNotAList",
                "/stages/0/enemyGroups",
                R"({"position": [0, 16]})",
                {"/stages/0/enemyGroups: expected a list, found object {\"position\":[0,16]}"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A radius must be above 0 and at most 30, so 0 itself is refused, while a level of 0 is allowed
// and -1 is the first one refused. The rows for stage towers replace the list of stage 2, whose
// ground starts at z 22, so their z of 28 is valid and causes no extra message. Player towers have
// a shorter list of fields: a reward there counts as an unknown field, even with a resource that
// is valid elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Towers, LevelFileBadInput,
    ::testing::Values(
        BadCase{"ZeroRadius",
                "/stages/1/towers",
                R"([{"position": [0, 28], "radius": 0}])",
                {"/stages/1/towers/0/radius: expected a radius above 0 and at most 30, found 0"}},
        BadCase{"HugeRadius",
                "/stages/1/towers",
                R"([{"position": [0, 28], "radius": 500}])",
                {"/stages/1/towers/0/radius: expected a radius above 0 and at most 30, found 500"}},
        BadCase{"NegativeLevel",
                "/stages/1/towers",
                R"([{"position": [0, 28], "level": -1}])",
                {"/stages/1/towers/0/level: expected a level from 0 to 100, found -1"}},
        BadCase{"MissingPosition",
                "/stages/1/towers",
                R"([{"level": 2}])",
                {"/stages/1/towers/0/position: missing; expected [x, y, z]"}},
        BadCase{
            "UnknownReward",
            "/stages/1/towers",
            R"([{"position": [0, 28], "reward": {"gold": 5}}])",
            {"/stages/1/towers/0/reward/gold: unknown resource; expected one of coin, iron, stone, wood"}},
        BadCase{"PlayerTowerDropsNothing",
                "/playerTowers",
                R"([{"position": [0, 4], "reward": {"coin": 5}}])",
                {"/playerTowers/0/reward: unknown field; expected one of position, level, radius"}},
        BadCase{"PlayerTowerOffTheGround",
                "/playerTowers",
                R"([{"position": [0, -5]}])",
                {"/playerTowers/0/position: expected a point on the ground (x from -10 to 10, z from 0 to "
                 "40), found [0, -5]"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A captured place takes the kinds it lists (every fighter when it lists none) and its units stand where
// it says, 1.4 north of it unless told.
TEST(LevelFile, ReadsCapturedPlacesWithWhatTheyTakeAndWhereUnitsStand) {
    auto json = BaseLevel();
    // The first place sets every field the loader knows for a captured place; the second gives
    // only its position, to show the defaults.
    json["capturedPlaces"] = nlohmann::ordered_json::parse(R"([
      {"position": [4, 8], "rotationY": 30, "unitsTypes": ["Archer", "SpearWarrior"], "standAt": [5, 13]},
      {"position": [-4, 8]}
    ])");
    Loaded loaded = LoadJson(json);
    ASSERT_TRUE(loaded.level);
    EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    const auto& places = loaded.level->capturedPlaces;
    ASSERT_EQ(places.size(), 2u);
    // The kinds keep the order in which they are written.
    EXPECT_EQ(places[0].unitsTypes, (std::vector<UnitType>{UnitType::Archer, UnitType::SpearWarrior}));
    EXPECT_EQ(places[0].standAt, glm::vec3(5, 0, 13));
    EXPECT_FLOAT_EQ(places[0].rotationY, 30.0f);
    EXPECT_EQ(places[1].unitsTypes, DefaultSpotUnitsTypes());
    // The place is at z 8, so the units stand at 8 + 1.4 = 9.4. glm compares vectors exactly, so
    // the loader's sum must give the same float as the literal.
    EXPECT_EQ(places[1].standAt, glm::vec3(-4, 0, 9.4f));
}

// A Worker is a known kind that is not allowed here, hence "not allowed" and not "unknown".
// Refusing it leaves the list empty, so a second message says that the place falls back to every
// fighter. In the row about standing off the ground the position itself is valid, and only
// standAt, with z 60 beyond the ground's 40, is named.
INSTANTIATE_TEST_SUITE_P(
    CapturedPlaces, LevelFileBadInput,
    ::testing::Values(
        BadCase{
            "WorkersHoldNoPost",
            "/capturedPlaces",
            R"([{"position": [4, 8], "unitsTypes": ["Worker"]}])",
            {"/capturedPlaces/0/unitsTypes/0: a kind not allowed here \"Worker\"; expected one of " +
                 std::string(kFighterKinds),
             "/capturedPlaces/0/unitsTypes: expected at least one unit kind; the place takes every fighter"}},
        BadCase{
            "StandingOffTheGround",
            "/capturedPlaces",
            R"([{"position": [4, 8], "standAt": [4, 60]}])",
            {"/capturedPlaces/0/standAt: expected a point on the ground (x from -10 to 10, z from 0 to 40), "
             "found [4, 60]"}},
        BadCase{"NoPosition",
                "/capturedPlaces",
                R"([{"unitsTypes": ["Archer"]}])",
                {"/capturedPlaces/0/position: missing; expected [x, y, z]"}},
        BadCase{"UnknownField",
                "/capturedPlaces",
                R"([{"position": [4, 8], "takes": ["Archer"]}])",
                {"/capturedPlaces/0/takes: unknown field; expected one of position, rotationY, unitsTypes, "
                 "standAt"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The limit of 4 start units holds for one count and for the sum: 3 + 2 = 5 is refused although
// both counts are in range. Start units are checked against the spot's own kinds, so a Warrior is
// refused where only Archer is listed, and a Worker where the default list applies. A repeated
// kind is reported at its second place, index 1; the first one stays, so no message about an empty
// list follows. The rows that replace the whole spot leave out its position, and no message about
// that is expected.
INSTANTIATE_TEST_SUITE_P(
    Spots, LevelFileBadInput,
    ::testing::Values(
        BadCase{"StartKindTheSpotRefuses",
                "/frontLine/spots/0",
                R"({"id": "a", "unitsTypes": ["Archer"], "startUnits": [{"kind": "Warrior", "count": 2}]})",
                {"/frontLine/spots/0/startUnits/0/kind: expected a kind the spot accepts (Archer), found "
                 "\"Warrior\""}},
        BadCase{"NegativeStartCount",
                "/frontLine/spots/0/startUnits",
                R"([{"kind": "Warrior", "count": -1}])",
                {"/frontLine/spots/0/startUnits/0/count: expected a count from 0 to 4, found -1"}},
        BadCase{"MoreStartUnitsThanPlaces",
                "/frontLine/spots/0/startUnits",
                R"([{"kind": "Warrior", "count": 3}, {"kind": "Archer", "count": 2}])",
                {"/frontLine/spots/0/startUnits: expected at most 4 units in all (a spot's places before its "
                 "buildings stand), found 5"}},
        BadCase{"WorkersOnlyWhereAccepted",
                "/frontLine/spots/0/startUnits",
                R"([{"kind": "Worker", "count": 1}])",
                {"/frontLine/spots/0/startUnits/0/kind: expected a kind the spot accepts (" +
                 std::string(kFighterKinds) + "), found \"Worker\""}},
        BadCase{
            "NoKinds",
            "/frontLine/spots/0/unitsTypes",
            "[]",
            {"/frontLine/spots/0/unitsTypes: expected at least one unit kind; the spot takes every fighter"}},
        BadCase{"KindListedTwice",
                "/frontLine/spots/0/unitsTypes",
                R"(["Archer", "Archer"])",
                {"/frontLine/spots/0/unitsTypes/1: \"Archer\" is listed twice"}},
        BadCase{"KindNotAText",
                "/frontLine/spots/0/unitsTypes",
                R"(["Archer", 3])",
                {"/frontLine/spots/0/unitsTypes/1: expected a text, found number 3"}},
        BadCase{
            "GeneralIsNoUnit",
            "/frontLine/spots/0/unitsTypes",
            R"(["General"])",
            {"/frontLine/spots/0/unitsTypes/0: a kind not allowed here \"General\"; expected one of "
             "Worker, " +
                 std::string(kFighterKinds),
             "/frontLine/spots/0/unitsTypes: expected at least one unit kind; the spot takes every fighter"}},
        BadCase{"UnknownSpotField",
                "/frontLine/spots/0/units",
                "[]",
                {"/frontLine/spots/0/units: unknown field; expected one of id, position, moveWithFrontLine, "
                 "unitsTypes, startUnits, places, unitName, canBuyUnits, canGenerateWhenAllUnitsAreFree"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LevelFile, WrongEntriesAreLeftOutAndTheRestKept) {
    auto json = BaseLevel();
    // The first group lacks a position. The second has a level out of range and a negative count,
    // but also one valid entry that must survive.
    json["stages"][0]["enemyGroups"] = nlohmann::ordered_json::parse(R"([
      {"units": [{"kind": "Warrior", "count": 3}]},
      {"position": [2, 16], "level": 500, "units": [{"kind": "Warrior", "count": -1}, {"kind": "Archer", "count": 2}]}
    ])");
    json["frontLine"]["spots"][0]["startUnits"] =
        nlohmann::ordered_json::parse(R"([{"kind": "Ghost", "count": 2}, {"kind": "Warrior", "count": 3}])");
    Loaded loaded = LoadJson(json);
    ASSERT_TRUE(loaded.level);
    // One message for each mistake: the missing position, the level of 500, the count of -1 and
    // the unknown kind Ghost.
    EXPECT_EQ(loaded.problems.size(), 4u);
    const auto& groups = loaded.level->stages[0].enemyGroups;
    // With the first group gone, index 0 now means the second group of the file, so list positions
    // in the loaded level can differ from those in the messages.
    ASSERT_EQ(groups.size(), 1u) << "the group without a centre cannot be laid out";
    EXPECT_EQ(groups[0].level, 1) << "an out-of-range level falls back to the default";
    ASSERT_EQ(groups[0].units.size(), 1u);
    EXPECT_EQ(groups[0].units[0].kind, UnitType::Archer);
    const auto& start = loaded.level->frontLine.spots[0].startUnits;
    // Ghost is dropped and the three warriors remain, so the list is not empty and its total stays
    // within the limit of 4.
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].count, 3);
}

TEST(LevelFile, ReadsBuildingsTiedToSpotsAndTheSpotsProduction) {
    auto json = BaseLevel();
    // The first spot sets its own places and turns off buying; the second leaves both out to show
    // the defaults.
    json["frontLine"]["spots"] = nlohmann::ordered_json::parse(R"([
      {"id": "a", "position": [0, 9], "places": [{"buildings": 0, "places": 4}, {"buildings": 1, "places": 6}],
       "canBuyUnits": false},
      {"id": "archers", "position": [1, 9], "unitsTypes": ["Archer"]}
    ])");
    // The two Barracks share a spot but differ in level (1 by default, and 2), so they do not
    // count as duplicates. The Archery needs a spot that takes Archer, which "archers" does.
    json["buildings"] = nlohmann::ordered_json::parse(R"([
      {"kind": "Barracks", "position": [3, 4], "spot": "a", "builtByDefault": true},
      {"kind": "Barracks", "level": 2, "position": [6, 4], "spot": "a", "timeToProduce": 4},
      {"kind": "Archery", "position": [-3, 4], "rotationY": 90, "spot": "archers"}
    ])");
    Loaded loaded = LoadJson(json);
    ASSERT_TRUE(loaded.level);
    EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    const LevelData& level = *loaded.level;
    const auto& spots = level.frontLine.spots;
    ASSERT_EQ(spots[0].places.size(), 2u);
    // The second entry says that a spot with one building standing has 6 places; with none it has
    // 4.
    EXPECT_EQ(spots[0].places[1].buildings, 1);
    EXPECT_EQ(spots[0].places[1].places, 6);
    EXPECT_FALSE(spots[0].canBuyUnits);
    EXPECT_EQ(spots[0].unitName, "Warrior") << "the first kind the spot takes keys its prices";
    // This spot lists only Archer, so its first kind gives the name. The spot above lists no
    // kinds, and the default list starts with Warrior.
    EXPECT_EQ(spots[1].unitName, "Archer");
    EXPECT_EQ(spots[1].places.size(), DefaultSpotPlaces().size());
    EXPECT_TRUE(spots[1].canBuyUnits);

    ASSERT_EQ(level.buildings.size(), 3u);
    EXPECT_EQ(level.buildings[0].kind, BuildingKind::Barracks);
    EXPECT_EQ(level.buildings[0].level, 1);
    EXPECT_TRUE(level.buildings[0].builtByDefault);
    EXPECT_EQ(level.buildings[0].spot, "a");
    // 8 seconds is the default; the second Barracks sets its own 4.
    EXPECT_FLOAT_EQ(level.buildings[0].timeToProduce, 8.0f);
    EXPECT_EQ(level.buildings[1].level, 2);
    EXPECT_FLOAT_EQ(level.buildings[1].timeToProduce, 4.0f);
    EXPECT_EQ(level.buildings[2].kind, BuildingKind::Archery);
    EXPECT_FLOAT_EQ(level.buildings[2].rotationY, 90.0f);
}

// A building is tied to a spot by id, and the spot must take the kind the building produces: a
// WorkerHome needs a spot that takes Worker, which the base level's spot does not. Kind and level
// together must be unique, and the level defaults to 1, so two Barracks without a level clash,
// reported at the second one. Levels run from 1 to 3, so 0 has no special meaning here as it has
// for a tower. Places must be even, so 5 is refused.
INSTANTIATE_TEST_SUITE_P(
    Buildings, LevelFileBadInput,
    ::testing::Values(
        BadCase{"UnknownKind",
                "/buildings",
                R"([{"kind": "Farm", "position": [0, 4], "spot": "a"}])",
                {"/buildings/0/kind: unknown building \"Farm\"; expected one of Barracks, Archery, "
                 "ArmoredKnightBarracks, WorkerHome"}},
        BadCase{"UnknownSpot",
                "/buildings",
                R"([{"kind": "Barracks", "position": [0, 4], "spot": "b"}])",
                {"/buildings/0/spot: expected the id of a spot of frontLine.spots, found \"b\""}},
        BadCase{
            "SpotTakesOtherKinds",
            "/buildings",
            R"([{"kind": "WorkerHome", "position": [0, 4], "spot": "a"}])",
            {"/buildings/0/spot: spot \"a\" does not take Worker (it takes Warrior, ArmoredKnight, Archer, "
             "HeavyKnight, SpearWarrior)"}},
        BadCase{"LevelOutsideTheTable",
                "/buildings",
                R"([{"kind": "Barracks", "level": 4, "position": [0, 4], "spot": "a"}])",
                {"/buildings/0/level: expected a building level from 1 to 3, found 4"}},
        BadCase{"TwoOfOneKindAndLevel",
                "/buildings",
                R"([{"kind": "Barracks", "position": [0, 4], "spot": "a"},
                    {"kind": "Barracks", "position": [4, 4], "spot": "a"}])",
                {"/buildings/1/level: a Barracks of level 1 is there already"}},
        BadCase{"OffTheGround",
                "/buildings",
                R"([{"kind": "Barracks", "position": [30, 4], "spot": "a"}])",
                {"/buildings/0/position: expected a point on the ground (x from -10 to 10, z from 0 to 40), "
                 "found [30, 4]"}},
        BadCase{"NoTimeToProduce",
                "/buildings",
                R"([{"kind": "Barracks", "position": [0, 4], "spot": "a", "timeToProduce": 0}])",
                {"/buildings/0/timeToProduce: expected seconds from 0.5 to 600, found 0"}},
        BadCase{
            "OddPlaces",
            "/frontLine/spots/0/places",
            R"([{"buildings": 1, "places": 5}])",
            {"/frontLine/spots/0/places/0/places: expected an even count: a spot's layouts hold 2, 4, … 12 "
             "places"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LevelFile, ReadsTutorialStepsAndRegionsWithTheirDefaults) {
    auto json = BaseLevel();
    // Only the SendUnits step has a fingerEnd, where its drag ends. It also sets its own text,
    // while the other two leave theirs out.
    json["tutorial"] = nlohmann::ordered_json::parse(R"([
      {"kind": "TapOnResourcePack", "position": [-4, 6]},
      {"kind": "SendUnits", "position": [0, 9], "fingerEnd": [0, 16], "text": "Drag!"},
      {"kind": "BuildEnvironment", "position": [3, 5]}
    ])");
    // The first region has no id and starts closed, with a price and a hub of its own; the second
    // sets its id, is open from the start and has no price.
    json["regions"] = nlohmann::ordered_json::parse(R"([
      {"area": {"x": [2, 8], "z": [1, 6]}, "price": {"wood": 8, "coin": 2},
       "hubs": [{"objects": [{"position": [3, 2]}, {"position": [5, 4]}]}]},
      {"id": 7, "area": {"x": [-8, -3], "z": [1, 6]}, "openByDefault": true}
    ])");
    Loaded loaded = LoadJson(json);
    ASSERT_TRUE(loaded.level);
    EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    const LevelData& level = *loaded.level;
    ASSERT_EQ(level.tutorial.size(), 3u);
    EXPECT_EQ(level.tutorial[0].kind, TutorialStepKind::TapOnResourcePack);
    EXPECT_EQ(level.tutorial[0].position, glm::vec3(-4, 0, 6));
    // Text left out stays empty in the data; the loader does not fill in a hint.
    EXPECT_TRUE(level.tutorial[0].text.empty()) << "the kind's own hint";
    EXPECT_EQ(level.tutorial[1].kind, TutorialStepKind::SendUnits);
    EXPECT_EQ(level.tutorial[1].fingerEnd, glm::vec3(0, 0, 16));
    EXPECT_EQ(level.tutorial[1].text, "Drag!");
    EXPECT_EQ(level.tutorial[2].kind, TutorialStepKind::BuildEnvironment);

    ASSERT_EQ(level.regions.size(), 2u);
    const RegionData& grove = level.regions[0];
    // Without an id a region takes its place in the list counted from 1, so the first gets 1. The
    // second keeps the 7 it was given.
    EXPECT_EQ(grove.id, 1) << "its place in the list";
    // The area is held as two ranges, x from 2 to 8 and z from 1 to 6, with the lower bound first.
    EXPECT_EQ(grove.areaX, glm::vec2(2, 8));
    EXPECT_EQ(grove.areaZ, glm::vec2(1, 6));
    ASSERT_EQ(grove.price.size(), 2u);
    // The price is written with wood before coin. Sorting by name would put coin first, so this
    // shows that the written order is kept.
    EXPECT_EQ(grove.price[0].resource, "wood");
    EXPECT_EQ(grove.price[1].amount, 2);
    EXPECT_FALSE(grove.openByDefault);
    ASSERT_EQ(grove.hubs.size(), 1u);
    EXPECT_EQ(grove.hubs[0].objects.size(), 2u);
    // The list at the level's top holds only hubs written outside the regions, and this level has
    // none.
    EXPECT_TRUE(level.hubs.empty()) << "a region's hubs are its own";
    EXPECT_EQ(level.regions[1].id, 7);
    EXPECT_TRUE(level.regions[1].openByDefault);
    EXPECT_TRUE(level.regions[1].price.empty());
}

// The step kinds as the message lists them. It is a char pointer, so the row that uses it starts
// from a std::string to join the two.
const char* kStepKinds = "TapOnResourcePack, SendUnits, BuildEnvironment";

// A fingerEnd is required for SendUnits and refused for the other kinds, so leaving it out and
// adding it where it does not belong are both mistakes. A repeated region id is reported at the
// second region that uses it. An area must run from low to high, so x [4, 0] is refused. A hub's
// objects must lie in its region: x 6 is outside 0 to 4 although it is on the ground. A hub in a
// region may not name a stage, since the region decides when it opens.
INSTANTIATE_TEST_SUITE_P(
    TutorialAndRegions, LevelFileBadInput,
    ::testing::Values(
        BadCase{
            "UnknownStep",
            "/tutorial",
            R"([{"kind": "Tap", "position": [0, 5]}])",
            {std::string("/tutorial/0/kind: unknown tutorial step \"Tap\"; expected one of ") + kStepKinds}},
        BadCase{"StepWithoutPosition",
                "/tutorial",
                R"([{"kind": "BuildEnvironment"}])",
                {"/tutorial/0/position: missing; expected [x, y, z]"}},
        BadCase{"SendWithoutFingerEnd",
                "/tutorial",
                R"([{"kind": "SendUnits", "position": [0, 9]}])",
                {"/tutorial/0/fingerEnd: missing; expected [x, y, z]"}},
        BadCase{"FingerOnAnotherStep",
                "/tutorial",
                R"([{"kind": "BuildEnvironment", "position": [0, 5], "fingerEnd": [0, 9]}])",
                {"/tutorial/0/fingerEnd: expected no fingerEnd: only a SendUnits step has a finger"}},
        BadCase{"StepOffTheGround",
                "/tutorial",
                R"([{"kind": "TapOnResourcePack", "position": [30, 5]}])",
                {"/tutorial/0/position: expected a point on the ground (x from -10 to 10, z from 0 to 40), "
                 "found [30, 5]"}},
        BadCase{
            "RegionIdTwice",
            "/regions",
            R"([{"id": 2, "area": {"x": [0, 4], "z": [1, 5]}}, {"id": 2, "area": {"x": [5, 8], "z": [1, 5]}}])",
            {"/regions/1/id: region id 2 is used twice"}},
        BadCase{"RegionWithoutArea",
                "/regions",
                R"([{"price": {"wood": 3}}])",
                {"/regions/0/area: missing; expected an object"}},
        BadCase{"RegionAreaSwapped",
                "/regions",
                R"([{"area": {"x": [4, 0], "z": [1, 5]}}])",
                {"/regions/0/area/x: expected [west, east] with west < east"}},
        BadCase{"RegionUnknownPrice",
                "/regions",
                R"([{"area": {"x": [0, 4], "z": [1, 5]}, "price": {"gold": 3}}])",
                {"/regions/0/price/gold: unknown resource; expected one of coin, iron, stone, wood"}},
        BadCase{"HubOutsideItsRegion",
                "/regions",
                R"([{"area": {"x": [0, 4], "z": [1, 5]}, "hubs": [{"objects": [{"position": [6, 3]}]}]}])",
                {"/regions/0/hubs/0/objects: expected every object inside the region's area, found [6, 3]"}},
        BadCase{
            "RegionHubOnAStage",
            "/regions",
            R"([{"area": {"x": [0, 4], "z": [1, 5]}, "hubs": [{"stage": 1, "objects": [{"position": [2, 3]}]}]}])",
            {"/regions/0/hubs/0/stage: expected no stage: a region's hub opens with the region"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace fl
