// The program as a user runs it with something other than a plain file where it reads one: a folder,
// a FIFO nobody writes, a link to endless zeros. Every run ends by itself (the timeout would say
// otherwise), names the file and ends with the status the fault deserves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FrontlineRun.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

const std::string kTimeout = "timeout 120";

struct Case {
    const char* what;
    std::function<void(const test::TempFolder&)> make;
    const char* arguments;
    int status;
    const char* said;
};

void CopyContent(const test::TempFolder& folder) {
    fs::copy(fs::path(FRONTLINE_SOURCE_DIR) / "content", folder / "content", fs::copy_options::recursive);
}

TEST(WhatStandsInAFilesPlace, EveryRunEndsNamesTheFileAndGivesTheRightStatus) {
    const Case cases[] = {
        {"a replay script that is a folder", [](auto& f) { fs::create_directory(f / "script"); },
         "--headless --frames 2 --data-dir d --replay script", 1, "script: it is a folder, not a file"},
        {"a replay script that is a FIFO", [](auto& f) { ::mkfifo((f / "script").c_str(), 0644); },
         "--headless --frames 2 --data-dir d --replay script", 1, "script: it is a FIFO, not a file"},
        {"a replay script of endless zeros", [](auto&) {},
         "--headless --frames 2 --data-dir d --replay /dev/zero", 1, "/dev/zero: it is a device, not a file"},
        {"comforts that are a folder", [](auto& f) { fs::create_directories(f / "d" / "comforts.json"); },
         "--headless --frames 2 --data-dir d", 0, "comforts.json: it is a folder, not a file"},
        {"comforts that are a FIFO",
         [](auto& f) {
             fs::create_directories(f / "d");
             ::mkfifo((f / "d" / "comforts.json").c_str(), 0644);
         },
         "--headless --frames 2 --data-dir d", 0, "comforts.json: it is a FIFO, not a file"},
        {"a lock file that links out of the folder",
         [](auto& f) {
             fs::create_directories(f / "d");
             fs::create_symlink(f / "outside", f / "d" / "frontline.lock");
         },
         "--headless --frames 2 --data-dir d", 1, "frontline.lock: it is a link, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        c.make(folder);
        const Outcome run = Frontline(folder, c.arguments, kTimeout);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder / "outside")) << "nothing made outside the data folder";
    }
}

// check-content and the game refuse one level in the same words; with no other level to play the
// game says so and fails.
TEST(WhatStandsInAFilesPlace, ALevelTheCheckRefusesIsRefusedByTheGameInTheSameWords) {
    struct Level {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    const Level levels[] = {
        {"a link to endless zeros", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "level01.json: it is a device, not a file; not read"},
        {"a FIFO", [](const fs::path& file) { ::mkfifo(file.c_str(), 0644); },
         "level01.json: it is a FIFO, not a file; not read"},
    };
    for (const Level& l : levels) {
        SCOPED_TRACE(l.what);
        test::TempFolder folder;
        CopyContent(folder);
        // One level only, so that the refused one is all there is.
        test::TempFolder::WriteText(
            folder / "content" / "levels.json",
            R"({"levels": [{"levelId": 1, "levelName": "One", "sceneName": "level01"}]})");
        fs::remove(folder / "content" / "levels" / "level01.json");
        l.make(folder / "content" / "levels" / "level01.json");
        const Outcome check = Frontline(folder, "check-content content", kTimeout);
        EXPECT_EQ(check.status, 1);
        EXPECT_NE(check.err.find(l.said), std::string::npos) << check.err;
        const Outcome game = Frontline(folder, "--headless --frames 60 --data-dir d",
                                       kTimeout + " env FRONTLINE_CONTENT_DIR=content");
        EXPECT_EQ(game.status, 1) << game.err;
        EXPECT_NE(game.err.find(l.said), std::string::npos) << game.err;
        EXPECT_NE(game.err.find("nothing to play"), std::string::npos) << game.err;
    }
}

}  // namespace
}  // namespace fl
