// The frontline program's command line as a user types it: sub-commands, their options, the lists
// they print.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrontlineRun.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, CheckContentReadsARelativeFolderFromWhereItRuns) {
    test::TempFolder folder;
    // The test spoils a table further down, so it works on a copy and leaves the source tree's
    // content alone.
    fs::copy(fs::path(FRONTLINE_SOURCE_DIR) / "content", folder / "content", fs::copy_options::recursive);
    Outcome clean = Frontline(folder, "check-content content");
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_NE(clean.out.find("0 problems"), std::string::npos) << clean.out;
    EXPECT_EQ(clean.err.find("cannot be read"), std::string::npos) << clean.err;

    test::TempFolder::WriteText(
        folder / "content" / "balance" / "ArrowTowerInfo.csv",
        "Level,Health,Damage,ArrowsCount,AttackDelay\n1,40,4,1,2.5\n2,oops,5,1,2.4\n");
    Outcome broken = Frontline(folder, "check-content content");
    // Status 1 means the command ran and found problems; a command line that is itself wrong ends
    // with 2, as the option tests below expect.
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("1 problem"), std::string::npos) << broken.out << broken.err;
    EXPECT_NE(broken.err.find("ArrowTowerInfo.csv: line 3: Health 'oops' is not a whole number"),
              std::string::npos)
        << broken.err;
}

TEST(CommandLine, ADataFolderThatCannotHoldTheSaveIsRefusedBeforeTheRun) {
    test::TempFolder folder;
    test::TempFolder::WriteText(folder / "plain", "not a folder");
    struct Case {
        const char* arguments;
        const char* refusal;
    };
    // The folders fail in different ways: a plain file, a path below a plain file, and a directory
    // that exists but takes no new files. The last case shows that a sub-command refuses the
    // folder just as a game run does.
    const Case cases[] = {
        {"--headless --frames 2 --data-dir plain",
         "the data folder plain cannot be used: it is not a folder"},
        {"--headless --frames 2 --data-dir plain/below", "the data folder plain/below cannot be used"},
        {"--headless --frames 2 --data-dir /proc/self/fdinfo", "cannot be used: no file can be made in it"},
        {"--data-dir plain save new", "the data folder plain cannot be used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Outcome run = Frontline(folder, c.arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
        // A run's output would contain this phrase, so its absence shows that the refusal came
        // before the first frame and not after the last.
        EXPECT_EQ(run.out.find("frames headless"), std::string::npos) << "the run did not start";
    }
    // The refusal must not replace or truncate the file that stood in the folder's place.
    EXPECT_EQ(test::TempFolder::ReadText(folder / "plain"), "not a folder");
}

TEST(CommandLine, ARunWhoseSavesCannotBeWrittenEndsInFailureAndKeepsTheOldSave) {
    test::TempFolder folder;
    ASSERT_EQ(Frontline(folder, "--data-dir d save new").status, 0);
    // The bytes are kept, not just the fact that a file exists, so that a save partly overwritten
    // by the failing run would show up.
    const std::vector<uint8_t> old = test::TempFolder::ReadBytes(folder / "d" / "save.bin");
    // A file-size limit of nothing: every write fails (even for root) and the limit's signal is ignored.
    for (const char* data : {"d", "fresh"}) {
        // The folder d already holds a good save and fresh holds none, and the closing message has
        // to tell the two apart.
        SCOPED_TRACE(data);
        // The output goes through a pipe: a file would be held to the limit too.
        const std::string command = "cd '" + folder.Path().string() + "' && ulimit -f 0 && '" +
                                    std::string(FRONTLINE_APP_PATH) +
                                    "' --headless --frames 400 --data-dir " + data + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char chunk[4096];
        // The pipe is read to its end before pclose, since a child with a full pipe would block
        // while the test waited for it to finish.
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            out.append(chunk, n);
        const int status = ::pclose(pipe);
        // Going over the file-size limit normally kills a process by signal. WEXITSTATUS has a
        // meaning only after a normal exit, so that is established first.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << out;
        EXPECT_EQ(WEXITSTATUS(status), 1) << out;
        EXPECT_NE(out.find("the last save was not written"), std::string::npos) << out;
        // The name is turned into a std::string because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_NE(out.find(std::string(data) == "d" ? "the last good save is kept"
                                                    : "no earlier save is on the disk"),
                  std::string::npos)
            << out;
    }
    EXPECT_EQ(test::TempFolder::ReadBytes(folder / "d" / "save.bin"), old);
    // Nothing may be left under the save's own name, not even an empty file that a later start
    // would try to load.
    EXPECT_FALSE(fs::exists(folder / "fresh" / "save.bin"));
}

TEST(CommandLine, OneDataFolderHoldsOneGame) {
    test::TempFolder folder;
    // A long run in the background holds the folder; a second game and `save new` are turned away.
    const std::string game =
        "'" + std::string(FRONTLINE_APP_PATH) + "' --headless --frames 100000000 --data-dir d";
    // The shell puts the game in the background and returns at once, and $! gives the game's
    // process id, which is written down for the kill below.
    ASSERT_EQ(
        std::system(("cd '" + folder.Path().string() + "' && (" + game + " > bg.txt 2>&1 & echo $! > bg.pid)")
                        .c_str()),
        0);
    // The save file is the sign that the game is up. The wait is at most 200 pauses of 50 ms,
    // about 10 seconds, and ends as soon as the file appears.
    for (int i = 0; i < 200 && !fs::exists(folder / "d" / "save.bin"); ++i)
        usleep(50000);
    ASSERT_TRUE(fs::exists(folder / "d" / "save.bin")) << test::TempFolder::ReadText(folder / "bg.txt");
    // These three runs need the background game alive, so their outcomes are collected first and
    // checked after it has been killed.
    Outcome second = Frontline(folder, "--headless --frames 2 --data-dir d");
    Outcome fresh = Frontline(folder, "--data-dir d save new");
    Outcome dump = Frontline(folder, "--data-dir d save dump");
    // Signal 9 leaves the game no chance to tidy up, so the folder must come free through the end
    // of the process itself.
    std::system(("kill -9 $(cat '" + (folder / "bg.pid").string() + "')").c_str());
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("Frontline is already running on the data folder d"), std::string::npos)
        << second.err;
    EXPECT_EQ(fresh.status, 1);
    EXPECT_NE(fresh.err.find("already running"), std::string::npos) << fresh.err;
    EXPECT_EQ(dump.status, 0) << "reading needs no lock: " << dump.err;
    // Once the game is gone the folder is free again.
    for (int i = 0; i < 100 && Frontline(folder, "--data-dir d save new").status != 0; ++i)
        usleep(50000);
    // The loop above ends on success or after its hundred tries without saying which, so the
    // command is run once more for the verdict.
    EXPECT_EQ(Frontline(folder, "--data-dir d save new").status, 0);
}

TEST(CommandLine, OptionsGoOnEitherSideOfTheCommand) {
    test::TempFolder folder;
    // The dumps below need a save to read.
    ASSERT_EQ(Frontline(folder, "--data-dir d save new").status, 0);
    ASSERT_TRUE(fs::exists(folder / "d" / "save.bin"));
    for (const char* arguments :
         {"--data-dir d save dump", "save --data-dir d dump", "save dump --data-dir d"}) {
        SCOPED_TRACE(arguments);
        Outcome run = Frontline(folder, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // This is the save format's version number, so the text has to follow when that version
        // changes.
        EXPECT_NE(run.out.find("\"Version\": 10"), std::string::npos) << run.out;
    }
    // An option's value is never taken for a command, and a game option the command cannot use is named.
    Outcome valued = Frontline(folder, "--data-dir save --headless --frames 2");
    // Here the word save follows --data-dir and is its value; had it been read as the command, the
    // game options would have been refused.
    EXPECT_EQ(valued.status, 0) << valued.err;
    EXPECT_TRUE(fs::is_directory(folder / "save")) << "'save' was the data folder";
    Outcome misplaced = Frontline(folder, "--headless save dump");
    // Status 2 marks a wrong command line, apart from status 1 for a command that was understood
    // but failed.
    EXPECT_EQ(misplaced.status, 2);
    EXPECT_NE(misplaced.err.find("'save' does not take --headless"), std::string::npos) << misplaced.err;
}

TEST(CommandLine, DemoUnitsAndColourVisionAreTakenOrRefusedByTheirOptions) {
    test::TempFolder folder;
    struct Case {
        const char* arguments;
        const char* refusal;  // null: the run goes ahead
    };
    // The cases cover a value below the range, a word where a number belongs, a full name, an
    // accepted short form and an unknown name.
    const Case cases[] = {
        {"--demo --units 60", nullptr},
        {"--demo --units 0", "--units needs a whole number from 1 to 5000"},
        {"--demo --units many", "--units needs a whole number from 1 to 5000"},
        {"--colour-vision deuteranopia", nullptr},
        {"--colour-vision tritan", nullptr},
        {"--colour-vision sepia", "--colour-vision needs protanopia, deuteranopia or tritanopia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Outcome run = Frontline(folder, std::string("--headless --frames 2 --data-dir d ") + c.arguments);
        // A refused option has to end with status 2, so a run that started and failed later with 1
        // does not pass for a refusal.
        EXPECT_EQ(run.status, c.refusal ? 2 : 0) << run.err;
        if (c.refusal) {
            EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
        }
    }
}

// A windowed run's report says how fast it drew; a headless one has no clock to report and stays
// the same for the same seed.
TEST(CommandLine, AWindowedReportGivesTheFrameTimeAndAHeadlessOneDoesNot) {
    test::TempFolder folder;
    // Under a virtual display with Mesa's software GL ES, as the picture tests run.
    const std::string command = "cd '" + folder.Path().string() +
                                "' && xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 "
                                "ASAN_OPTIONS=detect_leaks=0 '" +
                                FRONTLINE_APP_PATH +
                                "' --data-dir d --demo --units 20 --frames 40 --screenshot shot.png "
                                "--report windowed.json > /dev/null 2>&1";
    // The program's output is thrown away, so the command is shown on failure for running by hand.
    // The test stops here because the report may not exist.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto report = nlohmann::json::parse(test::TempFolder::ReadText(folder / "windowed.json"));
    ASSERT_TRUE(report.contains("frameTime")) << report.dump();
    const auto& t = report["frameTime"];
    // The first 10 of the 40 frames are not measured, which leaves 30; a change to the warm-up or
    // to --frames changes this number.
    EXPECT_EQ(t["frames"], 30) << "40 frames less the warm-up";
    EXPECT_GT(t["meanMs"].get<double>(), 0.0);
    // The two may be equal, since with so few frames the 95th percentile can fall on the slowest
    // one.
    EXPECT_GE(t["worstMs"].get<double>(), t["p95Ms"].get<double>());
    // The floors for draws and vertices are set low on purpose of being loose: they catch an empty
    // picture without pinning the exact scene.
    EXPECT_GT(t["draws"].get<double>(), 100.0) << "twenty units and the scenery";
    EXPECT_GT(t["vertices"].get<double>(), 1000.0);

    // The headless run uses the same data folder, which is free again because the windowed run has
    // ended.
    ASSERT_EQ(Frontline(folder, "--headless --data-dir d --frames 10 --report headless.json").status, 0);
    const auto headless = nlohmann::json::parse(test::TempFolder::ReadText(folder / "headless.json"));
    EXPECT_FALSE(headless.contains("frameTime"));
}

TEST(CommandLine, ShapesAndNumbersAreTakenOrRefusedByTheirOption) {
    test::TempFolder folder;
    struct Case {
        const char* arguments;
        const char* refusal;  // null: the run goes ahead
    };
    // A size of 10x10 is well formed yet refused, so the window has a least size too. In 32 bits
    // 3000000000 frames would wrap to -1294967296. For the seed, the largest 64-bit value is taken
    // and the next one up is refused.
    const Case cases[] = {
        {"--window 540x1170 --safe-area 47,0,34,0", nullptr},
        {"--window 540", "--window needs WIDTHxHEIGHT"},
        {"--window 10x10", "--window needs WIDTHxHEIGHT"},
        {"--safe-area 47,0,34", "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
        {"--safe-area 47,0,34,-1", "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
        // Numbers past what their option holds are refused, never wrapped into a run of nothing.
        {"--frames 3000000000", "--frames needs a whole number of frames from 0 to 2147483647"},
        {"--frames 99999999999999999999", "--frames needs a whole number"},
        {"--frames -1", "--frames needs a whole number"},
        {"--seed -1", "--seed needs a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed needs a whole number"},
        {"--seed 18446744073709551615", nullptr},
        {"--level 2", nullptr},
        {"--level 0", "--level needs a whole number from 1 to 10000"},
        {"--levels two", "--levels needs a whole number"},
        {"--autoplay --demo", "--autoplay plays the game, not the --demo showcase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The tested option comes last, so the --frames cases give that option twice and show that
        // the later value is checked as well.
        Outcome run = Frontline(folder, std::string("--headless --frames 2 --data-dir d ") + c.arguments);
        EXPECT_EQ(run.status, c.refusal ? 2 : 0) << run.err;
        if (c.refusal) {
            EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
        }
    }
}

TEST(CommandLine, HelpPointsToTheButtonListAndTheReplayDocumentTapsOnlyListedButtons) {
    test::TempFolder folder;
    Outcome help = Frontline(folder, "--help");
    ASSERT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("buttons"), std::string::npos) << help.out;

    Outcome list = Frontline(folder, "buttons");
    ASSERT_EQ(list.status, 0) << list.err;
    // Each name is sought with two spaces before it and one after, so CloseSettingsButton cannot
    // stand in for a missing SettingsButton.
    for (const char* name : {"NextLevelButton", "SettingsButton", "CloseSettingsButton", "PrivacyButton",
                             "CheatNextLevel", "CheatClearDataConfirm"})
        EXPECT_NE(list.out.find("  " + std::string(name) + " "), std::string::npos) << name << "\n"
                                                                                    << list.out;

    // The document's example replays without a problem, and every button it taps is in the list.
    std::ifstream doc(fs::path(FRONTLINE_SOURCE_DIR) / "docs" / "replays.md");
    std::stringstream text;
    text << doc.rdbuf();
    const std::string all = text.str();
    const size_t example = all.find("### Example");
    ASSERT_NE(example, std::string::npos);
    // The script lies between the first bare fence after the heading and the next fence. The 4
    // skips the three backticks and the line break, so an opening fence with a language name after
    // it would not be found.
    const size_t open = all.find("```\n", example) + 4, close = all.find("```", open);
    const std::string script = all.substr(open, close - open);
    std::smatch m;
    // A tap line is a number, the word tap and a name that runs to the end of the line, so names
    // with spaces are taken whole.
    const std::regex tap(R"(^\d+\s+tap\s+(.+)$)");
    int taps = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        // Other lines of the script are passed over here; the replay at the end still runs them.
        if (!std::regex_match(line, m, tap)) continue;
        ++taps;
        EXPECT_NE(list.out.find("  " + m[1].str() + " "), std::string::npos) << "the document taps " << m[1];
    }
    // Without this, an example whose lines no longer fit the pattern would pass with no button
    // checked.
    EXPECT_GT(taps, 0);
    test::TempFolder::WriteText(folder / "example.txt", script);
    // The script is replayed just as the document prints it, in a data folder that this test has
    // not used before.
    Outcome replay = Frontline(folder, "--headless --frames 400 --data-dir data --replay example.txt");
    EXPECT_EQ(replay.status, 0) << replay.err;
}

}  // namespace
}  // namespace fl
