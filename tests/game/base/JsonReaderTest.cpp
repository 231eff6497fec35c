/*
 * Feeds faulty JSON to the reader and to the loaders of levels and settings, and checks both the
 * value that stands in and the exact text of each problem. Input comes from files in a temporary
 * folder or straight from a string, and problems gather in a ContentReport handed to each call. A
 * wrong field costs only that field, while text that cannot be parsed gives no value at all. The
 * report lists compare in order, so changing a message or the order in which fields are read
 * breaks these tests. The last test loads the shipped content and expects no problems.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/base/JsonReader.h"
#include "game/core/flow/GameSettings.h"
#include "game/core/flow/LevelsList.h"
#include "game/core/flow/PlayersInfo.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// The stream is a temporary and closes at the end of its statement, so the text is on disk before
// the path is returned. Writing the same name again replaces the file.
std::filesystem::path Write(const test::TempFolder& dir, const std::string& name, const std::string& text) {
    auto path = dir.Path() / name;
    std::ofstream(path) << text;
    return path;
}

TEST(JsonReader, WrongFieldsAreReportedWithFileAndPointerAndFallBack) {
    test::TempFolder dir;
    auto file = Write(dir, "levels.json", R"({"levels": [
        {"sceneName": "level01", "cameraXBoundaries": [5, -5], "excludeFromRandomRoute": "no"},
        {"levelName": "missing scene"},
        {"sceneName": "level03", "cameraZBoundaries": [1, "far"], "levelId": 2.5}
    ]})");
    ContentReport report;
    LevelsList list = LevelsList::Load(file, report);
    // The list closes up over the skipped entry: Levels()[1] is level03, which is /levels/2 in the
    // file. The problems keep the file's index.
    ASSERT_EQ(list.Levels().size(), 2u) << "the entry without a scene is skipped";
    // Swapped bounds are put in order and used, unlike the other wrong values here, which give way
    // to the default. They are still reported.
    EXPECT_EQ(list.Levels()[0].CameraXBoundaries, glm::vec2(-5, 5));
    EXPECT_FALSE(list.Levels()[0].ExcludeFromRandomRoute);
    EXPECT_EQ(list.Levels()[1].CameraZBoundaries, glm::vec2(-10, 10));

    const std::vector<std::string> expected = {
        file.string() + ": /levels/0/excludeFromRandomRoute: expected true or false, found string \"no\"",
        file.string() +
            ": /levels/0/cameraXBoundaries: expected [min, max] with min <= max; the two were swapped",
        file.string() + ": /levels/1/sceneName: missing; expected a text",
        file.string() + ": /levels/2/levelId: expected a whole number, found number 2.5",
        file.string() + ": /levels/2/cameraZBoundaries: expected two numbers [x, y], found array [1,\"far\"]",
    };
    // Within a level the problems follow the order in which the loader reads the fields, not the
    // order in the file: excludeFromRandomRoute comes before cameraXBoundaries here, though it is
    // written after it.
    EXPECT_EQ(report.Problems(), expected);
}

TEST(JsonReader, NumbersThatDoNotFitAreRefusedNotWrapped) {
    const auto json = nlohmann::ordered_json::parse(R"({
        "big": 3000000000, "low": -3000000000, "wholeFloat": 4.0, "hugeWhole": 1e12, "edge": 2147483647,
        "far": 1e39, "point": [1, 1e39], "pair": [-1e300, 2], "count": 7, "outside": -1
    })");
    ContentReport report;
    JsonReader r(json, "f.json", "", report);
    // 3000000000 is above 2147483647, the largest 32-bit value. A plain cast would typically wrap
    // it to -1294967296; the fallback 5 is given instead.
    EXPECT_EQ(r.Int("big", 5), 5);
    EXPECT_EQ(r.Int("low", 5), 5);
    // A number written with a fraction part counts as whole if that part is zero, so 4.0 is taken
    // without a problem.
    EXPECT_EQ(r.Int("wholeFloat", 5), 4);
    EXPECT_EQ(r.Int("hugeWhole", 5), 5);
    EXPECT_EQ(r.Int("edge", 5), 2147483647);
    // The value fits a double but not a float, whose largest is about 3.4e38.
    EXPECT_EQ(r.Float("far", 2.0f), 2.0f);
    // Two numbers are a valid point, [x, z], but the second is too large for a float. The whole
    // vector falls back, so no half-read point comes out.
    EXPECT_EQ(r.Vec3("point", glm::vec3(9)), glm::vec3(9));
    EXPECT_EQ(r.Vec2("pair", glm::vec2(9)), glm::vec2(9));
    EXPECT_EQ(r.IntInRange("count", 0, 0, 10, "a count"), 7);
    // A value outside the range is replaced by the fallback 3, not moved to the nearest bound 0.
    EXPECT_EQ(r.IntInRange("outside", 3, 0, 10, "a count"), 3);
    // The final true makes the key required, so its absence is reported as well as answered with
    // the fallback.
    EXPECT_EQ(r.IntInRange("missing", 3, 0, 10, "a count", true), 3);
    const std::vector<std::string> expected = {
        "f.json: /big: expected a whole number within 32 bits, found number 3000000000",
        "f.json: /low: expected a whole number within 32 bits, found number -3000000000",
        "f.json: /hugeWhole: expected a whole number within 32 bits, found number 1000000000000.0",
        "f.json: /far: expected a number within float range, found number 1e+39",
        "f.json: /point: expected [x, z] or [x, y, z], found array [1,1e+39]",
        "f.json: /pair: expected two numbers [x, y], found array [-1e+300,2]",
        "f.json: /outside: expected a count from 0 to 10, found -1",
        "f.json: /missing: missing; expected a count",
    };
    EXPECT_EQ(report.Problems(), expected);
}

TEST(JsonReader, BrokenJsonNamesLineAndColumn) {
    test::TempFolder dir;
    auto file = Write(dir, "game_settings.json", "{\n  \"enemyTerritoryVisualYOffset\": -0.07,\n  oops\n}");
    ContentReport report;
    GameSettings s = GameSettings::Load(file, report);
    EXPECT_FLOAT_EQ(s.EnemyTerritoryVisualYOffset(), -0.07f) << "the default stands in";
    ASSERT_EQ(report.Problems().size(), 1u);
    // The place is that of the first wrong character: the o of oops, after two spaces on the third
    // line.
    EXPECT_EQ(report.Problems()[0], file.string() + ": line 3, column 3: not valid JSON");

    ContentReport missing;
    LevelsList::Load(dir.Path() / "nope.json", missing);
    ASSERT_EQ(missing.Problems().size(), 1u);
    EXPECT_NE(missing.Problems()[0].find("cannot be opened"), std::string::npos);
}

TEST(JsonReader, NumbersBeyondADoubleAreParseErrorsWithTheirPlace) {
    test::TempFolder dir;
    // The place is where the number starts, its sign included: in {"x": -1e309} the minus is the
    // 7th character.
    struct Case {
        const char* name;
        std::string text;
        std::string place;
    };
    const Case cases[] = {
        {"level.json", "[1e400]", "line 1, column 2"},
        {"levels.json", "{\"levels\": [\n  {\"sceneName\": \"a\", \"levelId\": 1e999}]}",
         "line 2, column 33"},
        {"neg.json", "{\"x\": -1e309}", "line 1, column 7"},
    };
    for (const Case& c : cases) {
        auto file = Write(dir, c.name, c.text);
        ContentReport report;
        EXPECT_FALSE(JsonReader::Parse(file, report)) << c.name;
        ASSERT_EQ(report.Problems().size(), 1u) << c.name;
        EXPECT_EQ(report.Problems()[0],
                  file.string() + ": " + c.place + ": not valid JSON: a number beyond the range of a double")
            << c.name;
    }
    // The list reader goes through the same door: no exception escapes it.
    ContentReport report;
    // Reads the levels.json that the second case above left in the folder.
    EXPECT_TRUE(LevelsList::Load(dir.Path() / "levels.json", report).Levels().empty());
    EXPECT_FALSE(report.Ok());
}

TEST(JsonReader, DeepNestingIsRefusedAndWrongValuesAreDescribedShortly) {
    test::TempFolder dir;
    // Far deeper than any content needs: refused with its place, before a value is built or described.
    auto deep = Write(dir, "deep.json", "{\"ground\": {\"x\": " + std::string(50000, '[') + "}}");
    ContentReport report;
    EXPECT_FALSE(JsonReader::Parse(deep, report));
    ASSERT_EQ(report.Problems().size(), 1u);
    // The two objects and 62 brackets make 64 levels, so the 63rd bracket is one too many. The
    // brackets start at column 18, which puts that one at 18 + 62 = 80.
    EXPECT_EQ(
        report.Problems()[0],
        deep.string() + ": line 1, column 80: not valid here: lists and objects nested more than 64 deep");

    // Just within the cap: parsed, and a wrong value of it is named by its size, not dumped.
    const std::string within = "{\"x\": " + std::string(62, '[') + std::string(62, ']') + "}";
    ContentReport ok;
    auto json = JsonReader::ParseText(within, "w.json", ok);
    ASSERT_TRUE(json) << ok.Problems().front();
    JsonReader r(*json, "w.json", "", ok);
    EXPECT_EQ(r.Vec2("x", glm::vec2(3)), glm::vec2(3));
    EXPECT_EQ(ok.Problems(),
              std::vector<std::string>{"w.json: /x: expected two numbers [x, y], found array of 1 element"});

    // Parsed by the library directly, since only the descriptions matter here: 1000 letters must
    // be cut to 30, and an object of nine fields is given by its count.
    const auto big = nlohmann::ordered_json::parse("{\"s\": \"" + std::string(1000, 'a') +
                                                   "\", \"o\": {\"a\": 1, \"b\": 1, \"c\": 1, \"d\": 1, "
                                                   "\"e\": 1, \"f\": 1, \"g\": 1, \"h\": 1, \"i\": 1}}");
    ContentReport shortly;
    JsonReader b(big, "b.json", "", shortly);
    b.Int("s", 0);
    b.Float("o", 0);
    EXPECT_EQ(shortly.Problems(),
              (std::vector<std::string>{
                  "b.json: /s: expected a whole number, found string \"" + std::string(30, 'a') + "...\"",
                  "b.json: /o: expected a number, found object of 9 fields"}));
}

TEST(JsonReader, KeysWrittenTwiceAreReportedWithTheirPointer) {
    ContentReport report;
    auto json =
        JsonReader::ParseText(R"({"levels": [{"sceneName": "a"}, {"sceneName": "b", "sceneName": "c"}],
                                          "levels": []})",
                              "l.json", report);
    ASSERT_TRUE(json);
    // A repeated key is reported but does not stop the parse, so a value is still returned. The
    // inner repeat comes first because the parser meets it before the second levels key.
    EXPECT_EQ(report.Problems(),
              (std::vector<std::string>{
                  "l.json: /levels/1/sceneName: key written twice in one object; only the last one counts",
                  "l.json: /levels: key written twice in one object; only the last one counts"}));
}

TEST(JsonReader, SettingsRefuseAddressesThatAreNotWebPages) {
    test::TempFolder dir;
    // Each is a plain string in valid JSON, so the type check passes and only the check of the
    // address can refuse it.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x"}) {
        auto file = Write(dir, "s.json", std::string(R"({"privacyPolicyUrl": ")") + bad + "\"}");
        ContentReport report;
        EXPECT_EQ(GameSettings::Load(file, report).PrivacyPolicyUrl(), "") << bad;
        EXPECT_FALSE(report.Ok()) << bad;
    }
}

TEST(ShippedContent, PlayersListHasTheHumanPlayerWithColours) {
    ContentReport report;
    // The environment variable must be set before the test runs, as the path is built straight
    // from it.
    auto content = std::filesystem::path(std::getenv("FRONTLINE_CONTENT_DIR"));
    PlayersInfo players = PlayersInfo::Load(content / "players.json", report);
    EXPECT_TRUE(report.Ok()) << report.Problems().front();
    ASSERT_FALSE(players.PlayersInfoList().empty());
    const PlayerInfo& human = players.PlayersInfoList().front();
    EXPECT_EQ(human.Id, 1);
    // The third component is blue. A colour byte is divided by 255, so 0xE0 = 224 gives about
    // 0.878.
    EXPECT_NEAR(human.BorderMaterial.z, 0xE0 / 255.0f, 1e-6);
    GameSettings settings = GameSettings::Load(content / "game_settings.json", report);
    // The report is shared with the players' load, so it must still be empty after both files.
    EXPECT_TRUE(report.Ok());
    EXPECT_FLOAT_EQ(settings.EnemyTerritoryVisualYOffset(), -0.07f);
}

}  // namespace
}  // namespace fl
