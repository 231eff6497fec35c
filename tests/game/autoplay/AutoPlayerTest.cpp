// The autoplayer on the shipped first level: it wins from a fresh save by touching the screen, the same
// seed plays the same game, its recording replays to the same run, and `frontline balance` writes a row
// per level and seed.
#include "game/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/events/EventBus.h"
#include "game/autoplay/AutoPlayRun.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/events/InGameEvents.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// Registered on the global bus by address, so it must outlive its registration.
struct CommandProbe {
    int commands = 0;
    void OnCommand() { ++commands; }
};

TEST(AutoPlayer, WinsTheFirstLevelFromAFreshSaveThroughTheTouchPath) {
    test::TempFolder folder;
    CommandProbe probe;
    EventBus::Global().Register(InGameEvents::PlayerDidCommand, &probe, &CommandProbe::OnCommand);
    AutoPlayRun::Options options;
    options.dataFolder = folder.Path();
    // 6 × 60 × 60 = 21600 frames, a bound that ends the run if the player gets stuck. At 60 frames
    // a second that is six minutes, twice the time allowed for the win below.
    options.maxFrames = 6 * 60 * 60;
    // Plays inside this process, unlike the tests below, which is why a probe on the global bus
    // can hear the commands.
    const AutoPlayRun::Result result = AutoPlayRun::Play(options);
    // Unregistered before the first ASSERT: a failing one returns from the test at once, and the
    // bus would keep a pointer to a dead probe.
    EventBus::Global().Unregister(InGameEvents::PlayerDidCommand, &probe, &CommandProbe::OnCommand);
    const AutoPlayStats::Level& level = result.level;
    EXPECT_EQ(level.scene, "level01");
    ASSERT_TRUE(level.won) << "after " << result.frames << " frames";
    EXPECT_LT(level.winTime, 180.0) << "within the level's designed three minutes";
    // An ASSERT, because the next line reads both entries.
    ASSERT_EQ(level.stageFalls.size(), 2u);
    EXPECT_LT(level.stageFalls[0], level.stageFalls[1]);
    EXPECT_GE(probe.commands, 2) << "squads were sent by drags, a stage at least each";
    EXPECT_GT(level.defeated.at("Warrior"), 0);
    // The pack was tapped and the barracks bought at its site: wood came in and went out.
    EXPECT_GT(level.earned.at("wood"), 0);
    // Looks for the key first, because at() throws on a missing one; with nothing spent this fails
    // as a plain 0 > 0.
    EXPECT_GT(level.spent.count("wood") ? level.spent.at("wood") : 0, 0);
    EXPECT_GT(level.coinsAtEnd, 0);
    EXPECT_GT(level.produced.at("Warrior"), 4) << "the barracks added warriors to the starting four";
    ASSERT_FALSE(level.samples.empty());
    EXPECT_NEAR(level.samples.back().time, level.winTime, 1e-6) << "a last sample at the win";
}

// Runs the frontline program; its exit status, stderr in `errors`.
int Frontline(const std::string& arguments, const fs::path& err, std::string& errors) {
    // The shell creates the stderr file, so its folder must exist already. Options such as
    // --headless and the data folder are left to the caller here.
    const std::string command =
        std::string("'") + FRONTLINE_APP_PATH + "' " + arguments + " > /dev/null 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    errors = test::TempFolder::ReadText(err);
    // Tells a normal exit from death by a signal, which becomes -1 and matches none of the
    // statuses expected below.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AutoPlayer, TheSameSeedPlaysTheSameGameAndItsRecordingReplaysIt) {
    test::TempFolder folder;
    std::string errors;
    auto play = [&](const std::string& name, const std::string& extra) {
        // A data folder for each name, so that no run inherits the progress saved by another. With
        // a shared folder the second run could start on a later level and the reports would
        // differ.
        fs::create_directories(folder / (name + "-data"));
        return Frontline("--headless --seed 7 --data-dir '" + (folder / (name + "-data")).string() +
                             "' --report '" + (folder / (name + ".json")).string() + "' " + extra,
                         folder / (name + ".err"), errors);
    };
    const std::string recording = (folder / "game.txt").string();
    ASSERT_EQ(play("a", "--autoplay --record '" + recording + "'"), 0) << errors;
    // The same seed, but without --record, so equal reports also show that recording does not
    // disturb the game.
    ASSERT_EQ(play("b", "--autoplay"), 0) << errors;
    const std::string first = test::TempFolder::ReadText(folder / "a.json");
    EXPECT_EQ(first, test::TempFolder::ReadText(folder / "b.json")) << "same seed, same run";
    const nlohmann::json report = nlohmann::json::parse(first);
    ASSERT_EQ(report["levels"].size(), 1u);
    EXPECT_TRUE(report["levels"][0]["won"].get<bool>());
    EXPECT_GT(report["events"]["PlayerDidCommand"].get<int>(), 0);

    const std::string script = test::TempFolder::ReadText(recording);
    // Matches the form of a script line, as in "5 down 0 270 200", with the spaces keeping out
    // longer words.
    EXPECT_NE(script.find(" down 0 "), std::string::npos);
    EXPECT_NE(script.find(" move 0 "), std::string::npos) << "drags are recorded as moves";
    // Played back with no player at all, the touches alone win the same level in the same frames.
    const std::string frames = std::to_string(report["frames"].get<int>());
    ASSERT_EQ(play("c", "--replay '" + recording + "' --frames " + frames), 0) << errors;
    EXPECT_EQ(first, test::TempFolder::ReadText(folder / "c.json")) << "the replay is the same run";

    // Both options want to supply the touches, so the program refuses the pair with status 2
    // instead of choosing one.
    EXPECT_EQ(play("d", "--autoplay --replay '" + recording + "'"), 2);
    EXPECT_NE(errors.find("--autoplay and --replay"), std::string::npos) << errors;
}

TEST(AutoPlayer, PlaysOnThroughTheBannerForAsManyLevelsAsAskedAndStopsThere) {
    test::TempFolder folder;
    std::string errors;
    fs::create_directories(folder / "data");
    ASSERT_EQ(Frontline("--headless --autoplay --levels 2 --data-dir '" + (folder / "data").string() +
                            "' --report '" + (folder / "run.json").string() + "'",
                        folder / "run.err", errors),
              0)
        << errors;
    const nlohmann::json report = nlohmann::json::parse(test::TempFolder::ReadText(folder / "run.json"));
    // Exactly two: fewer would mean that the player got stuck at the banner, more that it ignored
    // the limit. The ASSERT also protects the indexing below.
    ASSERT_EQ(report["levels"].size(), 2u) << "the banner's button was tapped once, and no third level began";
    EXPECT_EQ(report["levels"][0]["scene"], "level01");
    EXPECT_EQ(report["levels"][1]["scene"], "level02");
    EXPECT_TRUE(report["levels"][1]["won"].get<bool>());
    EXPECT_EQ(report["level"]["number"], 3) << "the save moved on past both";
}

TEST(AutoPlayer, BalanceWritesARowPerLevelAndSeedAndChecksTheDesignedTime) {
    test::TempFolder folder;
    std::string errors;
    const fs::path out = folder / "balance";
    // The out folder is not created beforehand, so the command has to make it. With --check the
    // exit status also carries the verdict on the time, so 0 means that the runs finished and
    // passed.
    ASSERT_EQ(Frontline("balance level01 --seeds 2 --jobs 2 --check --out '" + out.string() + "'",
                        folder / "balance.err", errors),
              0)
        << errors;
    EXPECT_NE(errors.find("balance: 2/2 runs done"), std::string::npos) << "a progress line: " << errors;
    const nlohmann::json json = nlohmann::json::parse(test::TempFolder::ReadText(out / "balance.json"));
    ASSERT_EQ(json["levels"].size(), 1u);
    const auto& level = json["levels"][0];
    EXPECT_EQ(level["scene"], "level01");
    // Both runs won: 2/2 = 1.0.
    EXPECT_EQ(level["winRate"], 1.0);
    ASSERT_EQ(level["runs"].size(), 2u);
    // Two seeds means seeds 1 and 2, listed in that order even though two jobs may finish the
    // other way round.
    EXPECT_EQ(level["runs"][0]["seed"], 1);
    EXPECT_EQ(level["runs"][1]["seed"], 2);
    std::istringstream csv(test::TempFolder::ReadText(out / "balance.csv"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);)
        lines.push_back(line);
    // One header and two runs make 3 lines; the ASSERT guards the indexing that follows.
    ASSERT_EQ(lines.size(), 3u) << "a header and one row per seed";
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // rest of the line may grow new columns without breaking this.
    EXPECT_EQ(lines[0].rfind("scene,seed,won,win_time", 0), 0u) << lines[0];
    // Scene, seed and won, in the order of the header: level01 with seed 1 was won. The trailing
    // comma keeps a value such as 10 from matching.
    EXPECT_EQ(lines[1].rfind("level01,1,1,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("level01,2,1,", 0), 0u) << lines[2];
    EXPECT_EQ(test::TempFolder::ReadText(out / "level01.svg").rfind("<svg", 0), 0u);

    // An unknown level is a mistake in the arguments and gives 2, like the clashing options above.
    EXPECT_EQ(Frontline("balance nowhere --out '" + out.string() + "'", folder / "bad.err", errors), 2);
    EXPECT_NE(errors.find("no level 'nowhere'"), std::string::npos) << errors;
}

}  // namespace
}  // namespace fl
