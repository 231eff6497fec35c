/*
 * Runs the built program as a separate process and checks that the same seed, save and touch
 * script give the same run. Each run gets its own data folder and its own output files, named
 * after the run, so the runs share only the script. The tests then compare what was left on disk:
 * the report, the recorded touches and the analytics lines. They also check that script problems
 * reach stderr and the exit status without stopping the run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// Runs the frontline program headless with a fresh data folder; its exit status, stderr in `errors`.
int Frontline(const test::TempFolder& folder, const std::string& name, const std::string& arguments,
              std::string& errors) {
    // Named after the run, so within one test each run needs its own name; reusing one would start
    // from the save and analytics of the run before.
    const fs::path data = folder / (name + "-data");
    fs::create_directories(data);
    const fs::path err = folder / (name + ".err");
    // The line goes through a shell, so the paths are in single quotes and must not contain one.
    // The arguments are inserted as they are: callers quote the paths in them themselves.
    const std::string command = std::string("'") + FRONTLINE_APP_PATH + "' --headless --data-dir '" +
                                data.string() + "' " + arguments + " > /dev/null 2> '" + err.string() + "'";
    // Waits for the program to end, so the error file is complete when it is read below.
    const int status = std::system(command.c_str());
    errors = test::TempFolder::ReadText(err);
    // An abnormal end gives -1, which matches neither the 0 nor the 1 the tests expect and so
    // cannot pass for a reported script problem.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessReplay, TheProgramRepeatsARunByteForByteAndFailsOnABrokenScript) {
    test::TempFolder folder;
    const fs::path script = folder / "drag.txt";
    test::TempFolder::WriteText(script,
                                "# a drag across the map\n"
                                "1 screen 540 960\n"
                                "5 down 0 270 200\n"
                                "6 move 0 280 300\n"
                                "9 up 0 300 500\n");
    // Ends with an open "--report " so that each call adds its own quoted file; everything else is
    // identical between runs a and b.
    const std::string run = "--frames 90 --seed 11 --replay '" + script.string() + "' --report ";
    std::string errors;
    ASSERT_EQ(Frontline(folder, "a", run + "'" + (folder / "a.json").string() + "'", errors), 0) << errors;
    ASSERT_EQ(Frontline(folder, "b", run + "'" + (folder / "b.json").string() + "'", errors), 0) << errors;
    const std::string first = test::TempFolder::ReadText(folder / "a.json");
    // Compared as text before any parsing, so a difference in key order or number format counts as
    // well.
    EXPECT_EQ(first, test::TempFolder::ReadText(folder / "b.json"));
    const nlohmann::json report = nlohmann::json::parse(first);
    EXPECT_EQ(report["frames"], 90);
    EXPECT_EQ(report["seed"], 11);

    test::TempFolder::WriteText(script, "5 down 0 1 2\n6 tap\n7 tap Nowhere\n");
    EXPECT_EQ(Frontline(folder, "c", run + "'" + (folder / "c.json").string() + "'", errors), 1);
    EXPECT_NE(errors.find(script.string() + ": line 2: 'tap' needs the name of a button"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find(script.string() + ": line 3: no button named 'Nowhere'"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("2 problems"), std::string::npos) << errors;
    EXPECT_TRUE(fs::exists(folder / "c.json")) << "the run went on and reported";

    // Without a readable script the program must fail too, instead of playing one frame with no
    // touches and returning 0.
    EXPECT_EQ(
        Frontline(folder, "d", "--frames 1 --replay '" + (folder / "missing.txt").string() + "'", errors), 1);
    EXPECT_NE(errors.find("missing.txt: cannot be read"), std::string::npos) << errors;
}

// The analytics lines of a run without their clock time, which is the one thing allowed to differ.
std::vector<std::string> Events(const fs::path& data) {
    std::vector<std::string> lines;
    std::istringstream in(test::TempFolder::ReadText(data / "analytics.jsonl"));
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        // Only the clock time is removed. dump() writes the keys in sorted order, so two equal
        // events give equal text.
        event.erase("time");
        lines.push_back(event.dump());
    }
    return lines;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(test::TempFolder::ReadText(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(HeadlessReplay, SameSeedSaveAndScriptGiveTheSameRunAndAShorterRunIsAPrefix) {
    test::TempFolder folder;
    // Level 1 to its end and into level 2: the camera dragged about, the level ended from the
    // developer panel, the banner's button, the next level started and ended too.
    const fs::path script = folder / "levels.txt";
    test::TempFolder::WriteText(script,
                                "1 screen 540 960\n"
                                "200 down 0 270 500\n"
                                "205 move 0 260 420\n"
                                "210 up 0 250 380\n"
                                "300 tap CheatAddResources\n"
                                "400 tap CheatNextLevel\n"
                                "700 down 1 100 700\n"
                                "703 move 1 140 650\n"
                                "706 up 1 160 600\n"
                                "900 tap CheatNextLevel\n");
    // Plays the shared script for a number of frames and leaves report, recording and data folder
    // under the given name. The script's last step is in frame 900, so a run of 650 frames leaves
    // steps unplayed and must return 1, while 1300 frames must return 0.
    const auto run = [&](const std::string& name, int frames) {
        std::string errors;
        const std::string arguments = "--cheats --seed 7 --frames " + std::to_string(frames) + " --replay '" +
                                      script.string() + "' --report '" +
                                      (folder / (name + ".json")).string() + "' --record '" +
                                      (folder / (name + ".txt")).string() + "'";
        const int status = Frontline(folder, name, arguments, errors);
        EXPECT_EQ(status, frames >= 900 ? 0 : 1) << name << ": " << errors;  // a short run misses steps
    };
    run("long1", 1300);
    run("long2", 1300);
    // Frame 650 lies after the first level change at 400 and before the second drag at 700, so the
    // short run ends inside the second level.
    run("short", 650);

    const std::string first = test::TempFolder::ReadText(folder / "long1.json");
    EXPECT_EQ(first, test::TempFolder::ReadText(folder / "long2.json")) << "byte for byte";
    const nlohmann::json report = nlohmann::json::parse(first);
    // The index counts from 0: the short run is at 1 after one level change, this one at 2 after
    // two. That makes three levels initialized and two taken down.
    EXPECT_EQ(report["level"]["index"], 2) << "two levels played to their end: " << first;
    EXPECT_EQ(report["events"].value("LevelInitialized", 0), 3) << first;
    EXPECT_EQ(report["events"].value("DeinitializeLevel", 0), 2) << first;
    EXPECT_EQ(Events(folder / "long1-data"), Events(folder / "long2-data"));
    EXPECT_EQ(test::TempFolder::ReadText(folder / "long1.txt"),
              test::TempFolder::ReadText(folder / "long2.txt"));

    // The short run is the long one cut at its last frame: the same touches and the same events so far.
    const std::vector<std::string> longEvents = Events(folder / "long1-data"),
                                   shortEvents = Events(folder / "short-data");
    // Both bounds matter for the comparison below. An empty short list would equal any prefix, and
    // std::equal reads as many elements from the long list as the short one has, so a longer short
    // list would run past its end.
    ASSERT_GE(shortEvents.size(), 3u) << "level_start, level_finish and the second level_start";
    ASSERT_LT(shortEvents.size(), longEvents.size());
    EXPECT_TRUE(std::equal(shortEvents.begin(), shortEvents.end(), longEvents.begin()));
    const std::vector<std::string> longTouches = Lines(folder / "long1.txt"),
                                   shortTouches = Lines(folder / "short.txt");
    ASSERT_FALSE(shortTouches.empty());
    ASSERT_LE(shortTouches.size(), longTouches.size());
    EXPECT_TRUE(std::equal(shortTouches.begin(), shortTouches.end(), longTouches.begin()));
    const nlohmann::json shortReport =
        nlohmann::json::parse(test::TempFolder::ReadText(folder / "short.json"));
    EXPECT_EQ(shortReport["level"]["index"], 1);
    // An event the long run never had counts as 0 there, so it fails here if the short run reports
    // it.
    for (auto& [name, count] : shortReport["events"].items())
        EXPECT_LE(count.get<int>(), report["events"].value(name, 0)) << name;
}

}  // namespace
}  // namespace fl
