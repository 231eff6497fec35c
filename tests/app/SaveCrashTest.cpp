// The save under SIGKILL: the game runs headless on a data folder, changing progress and writing it,
// and is killed at random moments. After each kill the save must be whole, not older than the last
// write the game finished, and never behind what an earlier run left; its trailer (bought regions)
// must read whole with every region still there, and comforts.json, written between the saves by
// the settings' switches, must read whole too.
// FRONTLINE_CRASH_KILLS sets the number of kills (100 by default; `scripts/test crash 1000`).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/save/PlayerData.h"
#include "game/core/save/SaveTrailer.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

int KillCount() {
    const char* text = std::getenv("FRONTLINE_CRASH_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 100;
}

// The last whole line of the game's write trace: the time stamp of the last write it finished.
std::optional<int64_t> LastTracedWrite(const fs::path& trace) {
    const std::string text = test::TempFolder::ReadText(trace);
    const size_t end = text.rfind('\n');
    if (end == std::string::npos) return std::nullopt;
    const size_t start = text.rfind('\n', end - 1);
    return std::stoll(text.substr(start == std::string::npos ? 0 : start + 1, end));
}

pid_t StartGame(const fs::path& folder) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::chdir(folder.c_str()) != 0) ::_exit(111);
    ::setenv("FRONTLINE_SAVE_TRACE", "trace.txt", 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, 1);
    ::dup2(devnull, 2);
    const char* args[] = {FRONTLINE_APP_PATH, "--headless", "--cheats", "--frames", "1000000",
                          "--data-dir",       "d",          "--replay", "taps.txt", nullptr};
    ::execv(FRONTLINE_APP_PATH, const_cast<char* const*>(args));
    ::_exit(112);
}

TEST(SaveCrash, KilledAtRandomTheSaveIsWholeAndNeverSetBack) {
    test::TempFolder folder;
    // "+50 each" every 10 frames: a stream of changes, so writes happen all the time.
    // Every 60 frames the settings open, the left-handed and sound switches flip (a comforts write
    // and a save) and the settings close again.
    std::ostringstream script;
    for (int frame = 30; frame < 100000; frame += 60) {
        for (int cheat : {0, 10, 20})
            script << frame + cheat << " tap CheatAddResources\n";
        script << frame + 26 << " tap SettingsButton\n"
               << frame + 32 << " tap SettingsMenuButton\n"
               << frame + 38 << " tap LeftHandedSwitch\n"
               << frame + 42 << " tap SoundSwitch\n"
               << frame + 46 << " tap CloseSettingsButton\n"
               << frame + 52 << " tap ResumeButton\n";
    }
    test::TempFolder::WriteText(folder / "taps.txt", script.str());
    // Bought regions ride in the save's trailer: every write carries them, and none may be lost.
    PlayerData seeded = PlayerData::GetNewSave();
    const std::deque<SaveTrailer::RegionRecord> regions = {{1, 1}, {1, 2}};
    seeded.UnlockedRegions = regions;
    fs::create_directories(folder / "d");
    test::TempFolder::WriteBytes(folder / "d" / "save.bin", seeded.GetBinaryData());

    const int kills = KillCount();
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> waitMs(200, 1500);  // the first write comes about 0.4 s in
    std::uniform_int_distribution<int> afterWriteMs(0, 1000);
    int failures = 0, writesSeen = 0, runsWithAWrite = 0, comfortsSeen = 0;
    int64_t previousStamp = 0;
    int previousCoins = 0;
    for (int kill = 0; kill < kills; ++kill) {
        fs::remove(folder / "trace.txt");
        const pid_t pid = StartGame(folder.Path());
        ASSERT_GT(pid, 0);
        if (kill % 2 == 0) {
            // Any moment from the start on: during start-up, loading or between writes.
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(random)));
        } else {
            // Once the game has written, however long a loaded machine keeps it starting: then the
            // kill lands during or between the writes that follow.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!LastTracedWrite(folder / "trace.txt") && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(afterWriteMs(random)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) {
            ADD_FAILURE() << "kill " << kill << ": the game ended by itself with " << WEXITSTATUS(status);
            ++failures;
            continue;
        }

        const fs::path save = folder / "d" / "save.bin";
        const std::optional<int64_t> traced = LastTracedWrite(folder / "trace.txt");
        if (traced) ++runsWithAWrite;
        writesSeen += static_cast<int>(
            std::count(std::istreambuf_iterator<char>(std::ifstream(folder / "trace.txt").rdbuf()),
                       std::istreambuf_iterator<char>(), '\n'));
        if (!fs::exists(save)) {
            if (traced || previousStamp != 0) {
                ADD_FAILURE() << "kill " << kill << ": the save is gone";
                ++failures;
            }
            continue;
        }
        std::string error;
        const auto data = PlayerData::ReadFile(save, &error);
        if (!data) {
            ADD_FAILURE() << "kill " << kill << ": " << error;
            ++failures;
            continue;
        }
        if (!data->TrailerDamage.empty() || data->UnlockedRegions != regions) {
            ADD_FAILURE() << "kill " << kill << ": the trailer is "
                          << (data->TrailerDamage.empty() ? "short of regions" : data->TrailerDamage);
            ++failures;
        }
        const fs::path comforts = folder / "d" / "comforts.json";
        if (fs::exists(comforts)) {
            ++comfortsSeen;
            const auto json = nlohmann::json::parse(test::TempFolder::ReadText(comforts), nullptr, false);
            if (!json.is_object() || !json.contains("frameRateCap") || !json.contains("leftHanded")) {
                ADD_FAILURE() << "kill " << kill
                              << ": comforts.json is not whole: " << test::TempFolder::ReadText(comforts);
                ++failures;
            }
        }
        const int64_t stamp = data->LastSavedTime.Ticks;
        int coins = 0;
        for (const auto& r : data->Resources)
            if (r.ResourceId == 2) coins = r.Quantity;
        if ((traced && stamp < *traced) || stamp < previousStamp || coins < previousCoins) {
            ADD_FAILURE() << "kill " << kill << ": the save was set back (stamp " << stamp << ", last write "
                          << (traced ? *traced : 0) << ", before " << previousStamp << "; coins " << coins
                          << ", before " << previousCoins << ")";
            ++failures;
        }
        for (auto& e : fs::directory_iterator(folder / "d"))
            if (fs::is_regular_file(e) && fs::file_size(e) == 0 && e.path().filename() == "save.bin") {
                ADD_FAILURE() << "kill " << kill << ": an empty save.bin";
                ++failures;
            }
        previousStamp = stamp;
        previousCoins = coins;
    }
    // A start after the last kill clears whatever temporaries the kills left.
    const std::string clean = "cd '" + folder.Path().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                              FRONTLINE_APP_PATH + "' --headless --frames 2 --data-dir d > /dev/null 2>&1";
    EXPECT_EQ(std::system(clean.c_str()), 0);
    for (auto& e : fs::directory_iterator(folder / "d"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
            << "left behind: " << e.path();
    std::printf(
        "save crash test: %d kills, %d failures, %d runs killed after a write, %d writes in all, "
        "comforts.json "
        "present after %d kills\n",
        kills, failures, runsWithAWrite, writesSeen, comfortsSeen);
    EXPECT_EQ(failures, 0);
    EXPECT_GE(runsWithAWrite, kills / 2) << "every other kill waits for the game's first write";
    EXPECT_GE(comfortsSeen, kills / 4) << "the settings' switches wrote comforts.json";
}

}  // namespace
}  // namespace fl
