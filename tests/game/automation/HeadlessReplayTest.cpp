/*
 * Runs the built program as a separate process and judges it by its exit status, its stderr and
 * the report it writes. Frontline starts it through the shell with a data folder of its own for
 * each name. The test replays one script twice and compares the reports, then overwrites that
 * script with a broken one, and at last names a script that doesn't exist.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// Runs the frontline program headless with a fresh data folder; its exit status, stderr in `errors`.
int Frontline(const test::TempFolder& folder, const std::string& name, const std::string& arguments,
              std::string& errors) {
    // The folder is fresh only if the name is new within the test; a repeated name would start
    // from the save of the earlier run.
    const fs::path data = folder / (name + "-data");
    fs::create_directories(data);
    const fs::path err = folder / (name + ".err");
    // Paths stand in single quotes so that spaces in them survive the shell. The arguments go in
    // as they are, so callers quote their own paths.
    const std::string command = std::string("'") + FRONTLINE_APP_PATH + "' --headless --data-dir '" +
                                data.string() + "' " + arguments + " > /dev/null 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    errors = test::TempFolder::ReadText(err);
    // std::system returns a wait status, not the exit code. A program ended by a signal gives -1
    // and can't be taken for one of the expected codes.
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
    const std::string run = "--frames 90 --seed 11 --replay '" + script.string() + "' --report ";
    std::string errors;
    ASSERT_EQ(Frontline(folder, "a", run + "'" + (folder / "a.json").string() + "'", errors), 0) << errors;
    ASSERT_EQ(Frontline(folder, "b", run + "'" + (folder / "b.json").string() + "'", errors), 0) << errors;
    const std::string first = test::TempFolder::ReadText(folder / "a.json");
    // The two runs had different data and report paths, so a path or a time of day in the report
    // would break this equality.
    EXPECT_EQ(first, test::TempFolder::ReadText(folder / "b.json"));
    const nlohmann::json report = nlohmann::json::parse(first);
    EXPECT_EQ(report["frames"], 90);
    EXPECT_EQ(report["seed"], 11);

    // The first line is valid and the other two are not, which makes the "2 problems" expected
    // below. The run string still names this file, so it is reused unchanged.
    test::TempFolder::WriteText(script, "5 down 0 1 2\n6 tap\n7 tap Nowhere\n");
    EXPECT_EQ(Frontline(folder, "c", run + "'" + (folder / "c.json").string() + "'", errors), 1);
    EXPECT_NE(errors.find(script.string() + ": line 2: 'tap' needs the name of a button"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find(script.string() + ": line 3: no button named 'Nowhere'"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("2 problems"), std::string::npos) << errors;
    EXPECT_TRUE(fs::exists(folder / "c.json")) << "the run went on and reported";

    // An unreadable script also ends with 1, even though no report is asked for.
    EXPECT_EQ(
        Frontline(folder, "d", "--frames 1 --replay '" + (folder / "missing.txt").string() + "'", errors), 1);
    EXPECT_NE(errors.find("missing.txt: cannot be read"), std::string::npos) << errors;
}

}  // namespace
}  // namespace fl
