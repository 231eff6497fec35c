/*
 * Tests the JSON report of a run at three levels. The first test builds it directly from an
 * engine, an event counter and two small provider components. PlayDice then plays a whole scripted
 * run of the dice table and hands back the report as text, so that two runs can be compared byte
 * for byte. The last test covers Automation itself: script mistakes come out of Finish, while
 * paths that cannot be used stop Begin. The save and the data folder override are process-wide, so
 * the test that sets them also clears them.
 */
#include "game/replay/RunReport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/platform/DataFolder.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/replay/Automation.h"
#include "game/replay/EventCounter.h"
#include "game/replay/RunReportProvider.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/UiTestRig.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// A tiny game: every tap on "Roll" throws a die and counts as a command; now and then an enemy dies.
class DiceTable : public Component, public RunReportProvider {
  public:
    int clicks = 0;
    int total = 0;
    void Roll() {
        ++clicks;
        total += Random::Shared().Range(1, 7);
        EventBus::Global().Execute("PlayerDidCommand");
    }
    std::optional<int> ReportedStage() const override { return clicks + 1; }
    std::optional<double> ReportedProgress() const override { return total * 2.5; }
    // Names the player's Warrior twice on purpose: with a total of 4 the entries are 4 and 1, and
    // the report has to show 5.
    std::optional<std::vector<UnitCount>> ReportedUnits() const override {
        return std::vector<UnitCount>{
            {"player", "Warrior", total}, {"enemy", "Archer", clicks}, {"player", "Warrior", 1}};
    }

  protected:
    void Update() override {
        // Draws a number each frame, and a second one only when an enemy dies, so the count of
        // deaths depends on the seed and on every earlier draw. The first test leaves this count
        // alone for that reason.
        if (Random::Shared().Value() < 0.1f)
            EventBus::Global().Execute("EnemyDead", Random::Shared().Range(0, 9));
    }
};

// Answers units only, and is made after the table: the table's answers win.
class LateCounter : public Component, public RunReportProvider {
  public:
    std::optional<std::vector<UnitCount>> ReportedUnits() const override {
        return std::vector<UnitCount>{{"player", "Knight", 99}};
    }
};

TEST(RunReport, FieldsComeFromTheirSourcesAndAreNullWithoutOne) {
    test::TempFolder data;
    DataFolder::SetOverride(data.Path());
    Engine engine(42);
    test::LogCapture logs;
    // Made before anything is raised, so it sees every event the test sends; the bare report
    // therefore starts from an empty list.
    EventCounter events;

    nlohmann::json bare = RunReport::Build(42, events);
    // The JSON library keeps object keys in alphabetical order, so the whole text can be compared;
    // a new field has to be put in at its sorted place.
    EXPECT_EQ(
        bare.dump(),
        R"({"events":{},"frames":0,"level":{"index":null,"number":null,"scene":null},"levelStatistics":null,)"
        R"("progress":null,)"
        R"("resources":null,"seed":42,"stage":null,"units":null})");
    // Both checks have to come before the code below touches PlayerData::Instance(), which makes
    // the save.
    EXPECT_FALSE(PlayerData::HasInstance()) << "the report reads no save the run did not read";
    EXPECT_EQ(FindObjectOfType<ResourcesManager>(true), nullptr) << "nor adds managers";

    PlayerData& save = PlayerData::Instance();
    save.CurrentLevelIndex = 3;
    save.LevelNumber = 5;
    // The ids are given as 4, 2, 9, and the report must list them as 2, 4, 9.
    save.Resources = {{4, 7}, {2, 130}, {9, 1}};
    engine.Scenes().RegisterScene("Level_05", [](Scene&) { return true; });
    engine.Scenes().LoadSceneAsync("Level_05");
    const Ref<DiceTable> table = GameObject::Create("Table")->AddComponent<DiceTable>();
    GameObject::Create("Counter")->AddComponent<LateCounter>();
    // One roll makes clicks 1, so the stage is 2 and there is one Archer. The total is random, so
    // the checks below read it from the table.
    table->Roll();
    engine.RunFrames(3);
    // Raised straight on the bus, without a roll: the counter reaches 2 while the table's clicks
    // stay at 1.
    EventBus::Global().Execute("PlayerDidCommand");

    nlohmann::json filled = RunReport::Build(42, events);
    EXPECT_EQ(filled["level"].dump(), R"({"index":3,"number":5,"scene":"Level_05"})");
    EXPECT_EQ(
        filled["resources"].dump(),
        R"([{"amount":130,"id":2,"name":null},{"amount":7,"id":4,"name":null},{"amount":1,"id":9,"name":null}])")
        << "by id; no kinds known without the resources manager";
    EXPECT_EQ(filled["stage"], 2);
    EXPECT_EQ(filled["progress"], table->total * 2.5);
    EXPECT_EQ(filled["units"].dump(),
              R"({"enemy":{"Archer":1},"player":{"Warrior":)" + std::to_string(table->total + 1) + "}}")
        << "the first provider that answers; a side and kind named twice add up";
    EXPECT_EQ(filled["events"]["PlayerDidCommand"], 2);
    EXPECT_EQ(filled["frames"], 3);

    ResourcesManager::Instance();
    // Entry 0 is id 2, the lowest, which gets its name now that the manager exists.
    EXPECT_EQ(RunReport::Build(42, events)["resources"][0]["name"], "coin");
    // The save outlives the engine; left in place, it would break a later check that no save
    // exists.
    PlayerData::DestroyInstance();
    DataFolder::ClearOverride();
}

// One whole run of the dice game under a replay, as the frontline program runs one: the report's text.
std::string PlayDice(uint64_t seed, const fs::path& script, const fs::path& report) {
    test::UiTestRig rig;
    // Reseeded before the table is made, so the table's draws all follow from this seed.
    rig.engine.GetRandom().Reseed(seed);
    test::LogCapture logs;
    // The options are the replay script, the recording, the report and the seed; an empty path
    // leaves that part out.
    Automation automation({script.string(), "", report.string(), seed});
    std::string error;
    EXPECT_TRUE(automation.Begin(rig.engine, error)) << error;
    const Ref<DiceTable> table = GameObject::Create("Table")->AddComponent<DiceTable>();
    // The script finds the button by its name, and its press at 270, 330 has to land on it too, so
    // moving or shrinking it changes the count of commands.
    rig.MakeButton("Roll", rig.Canvas(), {0, -300}, {300, 150})->AddListener([table] {
        if (table) table->Roll();
    });
    // Runs past the last step, at frame 150; a step still waiting at the end would make Finish
    // fail.
    rig.Frames(200);
    std::vector<std::string> problems;
    EXPECT_TRUE(automation.Finish(problems)) << (problems.empty() ? "" : problems.front());
    return test::TempFolder::ReadText(report);
}

TEST(RunReport, SameSeedAndScriptGiveTheSameBytes) {
    test::TempFolder folder;
    const fs::path script = folder / "dice.txt";
    test::TempFolder::WriteText(script,
                                "10 tap Roll\n"
                                "30 down 0 270 330\n"
                                "31 up 0 270 330\n"
                                "50 tap Roll\n"
                                "90 down 3 100 900\n"
                                "95 move 3 400 100\n"
                                "99 up 3 400 100\n"
                                "150 tap Roll\n");
    const std::string first = PlayDice(7, script, folder / "a.json");
    // The second run writes to another file, so equal text also shows that the report does not
    // contain its own path.
    const std::string second = PlayDice(7, script, folder / "b.json");
    EXPECT_EQ(first, second);
    const nlohmann::json report = nlohmann::json::parse(first);
    EXPECT_EQ(report["events"]["PlayerDidCommand"], 4) << "three taps by name and one by position";
    EXPECT_GT(report["events"]["EnemyDead"].get<int>(), 0);
    EXPECT_EQ(report["frames"], 200);
    EXPECT_EQ(report["seed"], 7);
    // The parser skips trailing white space, so the closing newline is checked on the text itself.
    EXPECT_EQ(first.back(), '\n');

    EXPECT_NE(PlayDice(8, script, folder / "c.json"), first) << "the report shows what the seed changed";
    test::TempFolder::WriteText(script, "10 tap Roll\n");
    // The seed is the same as in the first run, so only the script can make the difference: one
    // command instead of four.
    EXPECT_NE(PlayDice(7, script, folder / "d.json"), first) << "and what the script changed";
}

TEST(Automation, ProblemsOfTheRunFailItsFinishAndFilesAreCheckedBeforeItStarts) {
    test::TempFolder folder;
    const fs::path script = folder / "bad.txt";
    test::TempFolder::WriteText(script, "5 tap Roll\n6 hop\n9 tap Gone\n500 tap Roll\n");
    {
        test::UiTestRig rig;
        test::LogCapture logs;
        Automation automation({script.string(), "", (folder / "r.json").string(), 1});
        std::string error;
        // A bad step does not stop the run from starting; it is only kept for Finish.
        ASSERT_TRUE(automation.Begin(rig.engine, error)) << error;
        EXPECT_TRUE(logs.Contains(script.string() + ": line 2: unknown step 'hop'"))
            << "logged before the run";
        rig.MakeButton("Roll", rig.Canvas(), {0, 0}, {100, 100});
        rig.Frames(20);
        std::vector<std::string> problems;
        EXPECT_FALSE(automation.Finish(problems));
        // Stops the test here on a wrong count, since the lines below index the list.
        ASSERT_EQ(problems.size(), 3u);
        EXPECT_NE(problems[0].find(": line 2: "), std::string::npos);
        EXPECT_NE(problems[1].find(": line 3: no button named 'Gone'"), std::string::npos);
        EXPECT_NE(problems[2].find("the run ended at frame 20, before the step of frame 500 on line 4"),
                  std::string::npos);
        EXPECT_TRUE(fs::exists(folder / "r.json")) << "the report is written all the same";
    }
    const std::string kept = (folder / "s.txt").string(),
                      keptByAnotherName = (folder / "." / "s.txt").string();
    test::TempFolder::WriteText(kept, "1 down 0 1 1\n");
    const std::string none = (folder / "none.txt").string(), report = (folder / "r.json").string();
    const std::string noFolder = (folder / "no").string(), inNoFolder = (folder / "no" / "x.txt").string();
    struct Case {
        Automation::Options options;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{none, "", "", 1}, none + ": cannot be read"},
        {{"", inNoFolder, "", 1}, inNoFolder + ": cannot be written"},
        {{"", "", inNoFolder, 1}, inNoFolder + ": the folder " + noFolder + " does not exist"},
        {{kept, keptByAnotherName, "", 1}, keptByAnotherName + ": --replay and --record name the same file"},
        {{"", report, report, 1}, report + ": --record and --report name the same file"},
        {{kept, "", keptByAnotherName, 1}, keptByAnotherName + ": --replay and --report name the same file"},
    };
    for (const Case& c : cases) {
        test::UiTestRig rig;
        Automation automation(c.options);
        std::string error;
        EXPECT_FALSE(automation.Begin(rig.engine, error));
        EXPECT_EQ(error, c.error);
    }
    // A clash has to be found before the recording is opened for writing, which would empty the
    // script.
    EXPECT_EQ(test::TempFolder::ReadText(folder / "s.txt"), "1 down 0 1 1\n") << "the script is untouched";
}

}  // namespace
}  // namespace fl
