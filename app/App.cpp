/*
 * Turns the command line into one run of the program and its exit status. Main first looks for a
 * sub-command, which gets the remaining arguments and ends the run itself; otherwise Parse fills
 * an Options that the later steps only read. When it holds no errors, the data folder is chosen,
 * locked and cleared of leftover temporary files, and control passes to the web, window or
 * headless runner. The headless path builds a scene, steps it at a fixed rate and joins the
 * outcomes of the save, the autoplayer and the automation into one status. Here 2 stands for a
 * wrong command line and 1 for a refused or failed run.
 */
#include "app/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>

#include "app/DeviceServices.h"
#include "app/WindowApp.h"
#ifdef __EMSCRIPTEN__
#include "app/web/WebApp.h"
#else
#include "app/BalanceCommand.h"
#include "app/ButtonsCommand.h"
#include "app/CheckContentCommand.h"
#include "app/IconCommand.h"
#include "app/RenderLevelCommand.h"
#include "app/SaveCommand.h"
#endif
#include "engine/core/Core.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/ColourVision.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoPlayStats.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/content/HexEditSceneBuilder.h"
#include "game/content/LevelFile.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/AtomicFile.h"
#include "game/core/save/ComfortSettings.h"
#include "game/core/save/PlayerData.h"
#include "game/core/save/SaveFolderLock.h"
#include "game/demo/DemoHud.h"

namespace fl {

namespace {
// A frame count an int holds, which is also more than a year of frames at 60 a second.
constexpr long long kMaxFrames = std::numeric_limits<int>::max();

// Succeeds only when stoll used up the whole text: "12x" stops at used = 2 of 3 and is refused.
// Empty, non-numeric and out-of-range text makes stoll throw, which becomes false. Leading white
// space and a sign are stoll's own rules, so "+5" passes. The value may already be overwritten
// when the answer is false, so callers read it only after true.
bool ParseNumber(const std::string& text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

// Walks the arguments once and gathers problems in errors instead of stopping at the first, so
// that one run can report several. A refused value leaves its option as it was, and a repeated
// option overwrites the earlier one. Conflicts between options wait until after the loop, where
// their order on the command line no longer matters.
App::Options App::Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the option's own element, so it still names the option after value() has moved
        // i on to the next argument; the error texts and the --level test below rely on that.
        const std::string& a = args[i];
        // Takes the next argument as the option's value and steps i over it, so that the loop does
        // not read it as an option. Whatever stands there is taken, even with a leading dash:
        // "--report --stats" names a report file "--stats". At the end of the list it records an
        // error and returns nullopt, and the option stays unchanged.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                o.errors.push_back(a + " needs " + what);
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--cheats") {
            o.cheats = true;
        } else if (a == "--screenshot") {
            if (auto v = value("a file name")) o.screenshot = *v;
        } else if (a == "--window") {
            if (auto v = value("a size such as 540x1170")) {
                // For "540x1170" x is 3, which gives 540 and 1170; in "540x1170x2" the height text
                // is "1170x2" and is refused. The npos test has to come first, because npos + 1
                // wraps to 0 and the height would be read from the whole text. The bounds also
                // make the casts to int below lossless.
                const size_t x = v->find_first_of("xX");
                long long w = 0, h = 0;
                if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
                    !ParseNumber(v->substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                    o.errors.push_back("--window needs WIDTHxHEIGHT in points, 64 to 16384 each, not '" + *v +
                                       "'");
                } else {
                    o.windowWidth = static_cast<int>(w);
                    o.windowHeight = static_cast<int>(h);
                }
            }
        } else if (a == "--safe-area") {
            if (auto v = value("four sizes such as 44,0,34,0")) {
                std::vector<float> sides;
                std::stringstream parts(*v);
                for (std::string part; std::getline(parts, part, ',');) {
                    long long n = 0;
                    if (!ParseNumber(part, n) || n < 0 || n > 4096) break;
                    sides.push_back(static_cast<float>(n));
                }
                // getline yields no empty part after a final comma, so "44,0,34,0," also gives
                // four sides and needs the test of the last character. The count is compared
                // first, which keeps back() from being called on an empty value: that has no sides
                // at all.
                if (sides.size() != 4 || v->back() == ',') {
                    o.errors.push_back("--safe-area needs TOP,RIGHT,BOTTOM,LEFT in whole points, not '" + *v +
                                       "'");
                } else {
                    o.safeTop = sides[0];
                    o.safeRight = sides[1];
                    o.safeBottom = sides[2];
                    o.safeLeft = sides[3];
                }
            }
        } else if (a == "--units") {
            if (auto v = value("a number of units")) {
                long long n = 0;
                if (!ParseNumber(*v, n) || n < 1 || n > 5000) {
                    o.errors.push_back("--units needs a whole number from 1 to 5000, not '" + *v + "'");
                } else {
                    o.demoUnits = static_cast<int>(n);
                }
            }
        } else if (a == "--colour-vision") {
            if (auto v = value("protanopia, deuteranopia or tritanopia")) {
                // The parsed result serves only as a check here; the option keeps the text.
                if (!ColourVision::Parse(*v)) {
                    o.errors.push_back("--colour-vision needs protanopia, deuteranopia or tritanopia, not '" +
                                       *v + "'");
                } else {
                    o.colourVision = *v;
                }
            }
        } else if (a == "--stats") {
            o.frameStats = true;
        } else if (a == "--frames") {
            if (auto v = value("a frame count")) {
                long long n = 0;
                // 0 is a valid count and not the same as leaving the option out: it makes a
                // headless run step no frame at all, while an unset value selects the default. The
                // upper bound is what an int holds, so the cast below cannot overflow.
                if (!ParseNumber(*v, n) || n < 0 || n > kMaxFrames) {
                    o.errors.push_back("--frames needs a whole number of frames from 0 to " +
                                       std::to_string(kMaxFrames) + ", not '" + *v + "'");
                } else {
                    o.frames = static_cast<int>(n);
                }
            }
        } else if (a == "--seed") {
            if (auto v = value("a number")) {
                uint64_t n = 0;
                // from_chars covers the full unsigned 64-bit range, which ParseNumber's signed
                // type does not. It takes no sign or white space, so "-1" is refused rather than
                // wrapped to a huge seed. Reading must also end at the end of the text, which
                // refuses "12x".
                const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
                if (v->empty() || ec != std::errc{} || end != v->data() + v->size()) {
                    o.errors.push_back("--seed needs a whole number from 0 to " +
                                       std::to_string(std::numeric_limits<uint64_t>::max()) + ", not '" + *v +
                                       "'");
                } else {
                    o.seed = n;
                }
            }
        } else if (a == "--data-dir") {
            if (auto v = value("a folder")) o.dataDir = *v;
        } else if (a == "--replay") {
            if (auto v = value("a script file")) o.replay = *v;
        } else if (a == "--record") {
            if (auto v = value("a file name")) o.record = *v;
        } else if (a == "--report") {
            if (auto v = value("a file name")) o.report = *v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--level" || a == "--levels") {
            if (auto v = value("a level number")) {
                long long n = 0;
                if (!ParseNumber(*v, n) || n < 1 || n > 10000) {
                    o.errors.push_back(a + " needs a whole number from 1 to 10000, not '" + *v + "'");
                } else if (a == "--level") {
                    // Kept counting from 1, as typed; ApplyLevel turns it into an index.
                    o.level = static_cast<int>(n);
                } else {
                    o.levels = static_cast<int>(n);
                }
            }
        } else if (a == "--edit-hex") {
            if (auto v = value("a level (a scene name of the list or a level file)")) o.editHex = *v;
        } else {
            o.errors.push_back("unknown option '" + a + "'");
        }
    }
    // An empty string stands for an option not given, so an explicitly empty value also passes
    // these checks as absent.
    if (!o.editHex.empty() && (o.autoplay || o.demo))
        o.errors.push_back(
            "--edit-hex edits a level's ground; it does not play it (no --autoplay or --demo)");
    // RunHeadless relies on these exclusions: --autoplay never arrives together with --demo, so
    // its statistics always exist.
    if (o.autoplay && !o.replay.empty()) o.errors.push_back("--autoplay and --replay both play: choose one");
    if (o.autoplay && o.demo) o.errors.push_back("--autoplay plays the game, not the --demo showcase");
    if (o.headless && !o.screenshot.empty())
        o.errors.push_back("--screenshot needs a window; drop --headless");
    return o;
}

// The limits and defaults in this text are typed by hand. The 540x960 window and the single level
// to win repeat the initial values in Options, and the 20 minutes repeat kAutoplayFrames in
// RunHeadless, so a change there needs one here too.
std::string App::Usage() {
    return "Usage: frontline [options]\n"
           "Frontline: drag from a unit spot onto an enemy and take the map stage by stage.\n"
           "\n"
           "Options:\n"
           "  --headless        run without a window, stepping time at a fixed 1/60 s\n"
           "  --frames N        stop after N frames\n"
           "  --demo            show the model and animation showcase instead of the game\n"
           "  --units N         with --demo: show N units (default and fewest 8)\n"
           "  --stats           show frame time, draws and vertices over the game (F3 toggles it)\n"
           "  --cheats          show the developer panel (resources, next level, clear save)\n"
           "  --screenshot FILE after the last frame (see --frames, default 60) write the window as PNG\n"
           "  --colour-vision D with --screenshot: write the picture as seen with protanopia, deuteranopia\n"
           "                    or tritanopia\n"
           "  --window WxH      the window (headless: the screen) W points wide and H high (default "
           "540x960)\n"
           "  --safe-area T,R,B,L  keep the HUD this many points clear of each edge, as a notch would\n"
           "  --seed S          seed of the random source (same seed, same run)\n"
           "  --data-dir D      folder of the save file instead of the per-user folder\n"
           "  --replay FILE     play the touches and taps of an input script (docs/replays.md)\n"
           "  --record FILE     write this run's touches as an input script\n"
           "  --report FILE     write a JSON summary of the run at the end (windowed runs add the frame\n"
           "                    time: mean, 95th percentile, worst; draws and vertices)\n"
           "  --autoplay        the built-in player plays (headless: until --levels levels are won, at\n"
           "                    most --frames, default 20 minutes of game)\n"
           "  --level N         play level N of the list (from 1), whatever the save says\n"
           "  --levels N        with --autoplay: levels to win before the run ends (default 1)\n"
           "  --edit-hex LEVEL  paint the hex ground of a level (a scene name or a level file): pick an\n"
           "                    owner, tap or slide over tiles; each lift writes the level file back\n"
           "  --help            show this text\n"
           "\n"
           "Commands (options may come before or after the command):\n"
           "  check-content [DIR]   check every shipped content file (levels, lists, settings)\n"
           "  save dump [FILE]      print a save file as JSON (default: the player's)\n"
           "  save new              replace the player's save with a fresh one\n"
           "  buttons               list the buttons a replay script can tap (tap NAME)\n"
           "  balance [LEVEL...] [--seeds N] [--out DIR] [--jobs J] [--check]\n"
           "                        autoplay levels headless, write balance.csv, balance.json, charts\n"
           "  render-level LEVEL --out FILE.png   draw a level's layout from above (scripts/render-levels)\n"
           "  icon --size N [--maskable] --out FILE.png   draw the game's icon (the browser build's)\n";
}

// CommandPosition uses this list to step over values. Without "--seed" in it, the arguments
// "--seed 5 buttons" would yield "5" as the command. Some entries, such as "--seeds" and "--jobs",
// are unknown to Parse and matter only when a sub-command follows.
bool App::TakesValue(const std::string& option) {
    static const char* const withValue[] = {
        "--screenshot", "--window", "--safe-area", "--frames", "--seed",          "--data-dir",
        "--replay",     "--record", "--report",    "--units",  "--colour-vision", "--level",
        "--levels",     "--seeds",  "--out",       "--jobs",   "--content",       "--edit-hex"};
    return std::any_of(std::begin(withValue), std::end(withValue),
                       [&](const char* name) { return option == name; });
}

// Returns the index of the first argument that is neither an option nor an option's value. With
// {"--seed", "5", "save", "dump"} the first step jumps over "5" and the answer is 2. A lone "-"
// and an empty argument count as words, not options. A value option at the very end moves i past
// the list, which ends the loop with nullopt.
std::optional<size_t> App::CommandPosition(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].size() > 1 && args[i][0] == '-') {
            if (TakesValue(args[i])) ++i;  // its value is not a command, whatever it says
            continue;
        }
        return i;
    }
    return std::nullopt;
}

int App::Main(int argc, char** argv) {
    // A file-size limit (ulimit -f) makes a write fail instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
#ifndef __EMSCRIPTEN__
    // Sub-commands: tools for designers, support and CI rather than the game itself (the desktop's only).
    struct SubCommand {
        const char* name;
        int (*run)(const std::vector<std::string>&);
    };
    // The name is matched exactly, and the function's result becomes the exit status of the
    // process. A new row is enough for Main to find a command; its line in Usage is written
    // separately.
    static const SubCommand subCommands[] = {
        {"check-content", &CheckContentCommand::Run},
        {"save", &SaveCommand::Run},
        {"buttons", &ButtonsCommand::Run},
        {"balance", &BalanceCommand::Run},
        {"render-level", &RenderLevelCommand::Run},
        {"icon", &IconCommand::Run},
    };
    // Options may come before the command as well as after it: the command gets them all, in order.
    if (const auto at = CommandPosition(args)) {
        for (const SubCommand& c : subCommands) {
            // A word that matches no row is not an error yet: the loop runs out and Parse reports
            // it as an unknown option, which ends with status 2.
            if (args[*at] != c.name) continue;
            // Only the command's name is cut out. {"--seed", "5", "save", "dump"} with the name at
            // 2 becomes {"--seed", "5", "dump"}.
            std::vector<std::string> rest(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(*at));
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(*at) + 1, args.end());
            return c.run(rest);
        }
    }
#endif
    Options o = Parse(args);
    // Asked before the errors are looked at, so --help shows the text and returns 0 even beside a
    // wrong option.
    if (o.help) {
        std::cout << Usage();
        return 0;
    }
    if (!o.errors.empty()) {
        for (auto& e : o.errors)
            std::cerr << "frontline: " << e << "\n";
        std::cerr << "Try 'frontline --help'.\n";
        return 2;
    }
    // Has to come before the lock, which is taken on whatever folder DataFolder::Path() answers.
    if (!o.dataDir.empty()) DataFolder::SetOverride(o.dataDir);
    // A data folder that cannot hold the save is refused before the run, not found out at its end.
    std::string error;
    // Held by this local until Main returns, so it covers the whole run including the last save.
    // The leftovers below are removed only once the lock is held; when it is refused, nothing in
    // the folder is cleaned up.
    const std::unique_ptr<SaveFolderLock> lock = SaveFolderLock::Acquire(DataFolder::Path(), error);
    if (!lock) {
        std::cerr << "frontline: " << error << "\n";
        return 1;
    }
    for (const std::filesystem::path& file : {PlayerData::DefaultSaveFile(), ComfortSettings::Path()})
        if (const int left = AtomicFile::RemoveLeftovers(file))
            Log::Message("Removed " + std::to_string(left) + " temporary file" + (left == 1 ? "" : "s") +
                         " of " + file.filename().string() + " left by an earlier run");
    // Set up before a runner starts, so that the run's first write is traced as well.
    TraceWrites();
#ifdef __EMSCRIPTEN__
    // A page has no console to run headless in: it always draws.
    return WebApp::Run(o);
#else
    if (!o.headless) return WindowApp::Run(o);
    return RunHeadless(o);
#endif
}

void App::TraceWrites() {
    // For the crash test: each write that reached the disk, as the save's own time stamp, one line.
    const char* trace = std::getenv("FRONTLINE_SAVE_TRACE");
    // Unset and empty both mean no trace, and no observer is installed.
    if (!trace || !*trace) return;
    // Appending keeps the lines of earlier runs in the same file, and close-on-exec keeps the
    // descriptor out of programs this process starts. It stays open for the rest of the process,
    // because the observer below holds it by value. A failed open only warns: the run goes on
    // without a trace.
    const int fd = ::open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::cerr << "frontline: FRONTLINE_SAVE_TRACE " << trace << ": " << std::strerror(errno) << "\n";
        return;
    }
    PlayerData::SetWriteObserver([fd](const PlayerData& data) {
        // The line is complete before it is written, so stamp and newline go out in a single write
        // call.
        const std::string line = std::to_string(data.LastSavedTime.Ticks) + "\n";
        if (::write(fd, line.data(), line.size()) < 0) return;  // a trace that cannot be written is no loss
    });
}

// A run without a GameManager passes, since it had no game that could lack a level. Only a manager
// that itself reports nothing to play makes the run fail.
bool App::SomethingWasPlayed() {
    const GameManager* game = FindObjectOfType<GameManager>();  // never one made just to ask
    if (!game || !game->NothingToPlay()) return true;
    std::cerr << "frontline: the content has nothing to play (see the errors above)\n";
    return false;
}

// Asks HasInstance first, so a run that never touched the save data passes without reaching for
// it. The flush must come before LastWriteFailed, or the answer would leave out the write that was
// still waiting.
bool App::FinishSave() {
    if (!PlayerData::HasInstance()) return true;
    PlayerData& data = PlayerData::Instance();
    data.FlushPendingSave();
    if (!data.LastWriteFailed()) return true;
    std::cerr << "frontline: the last save was not written; progress of this run is not on the disk (see the "
                 "errors above)\n";
    return false;
}

Automation::Options App::AutomationOptions(const Options& o) {
    // Filled by position: script to play, script to write, report, seed. The first three are all
    // strings, so a swapped pair is easy to miss.
    return {o.replay, o.record, o.report, o.seed};
}

// Finish decides the result; the collected problems are used here only for their number.
bool App::FinishAutomation(Automation& automation) {
    std::vector<std::string> problems;
    if (automation.Finish(problems)) return true;
    std::cerr << "frontline: " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
              << " with the replay, the recording or the report (see the errors above)\n";
    return false;
}

// Without --level it returns before touching the save data. With --level 3 the index becomes 2,
// and LevelNumber is raised to 3 if it was lower but stays at 5 if it was 5, so choosing an early
// level does not lower it.
void App::ApplyLevel(const Options& o) {
    if (!o.level) return;
    PlayerData& data = PlayerData::Instance();
    data.CurrentLevelIndex = *o.level - 1;
    if (data.LevelNumber < *o.level) data.LevelNumber = *o.level;
}

std::filesystem::path App::LevelFileOf(const std::string& level) {
    return LevelFile::IsSceneName(level) ? LevelFile::PathFor(level) : std::filesystem::path(level);
}

// The report's problems are printed only when the build fails; after a success they are dropped
// with the report.
bool App::BuildHexEditor(const Options& o) {
    ContentReport report;
    const std::filesystem::path file = LevelFileOf(o.editHex);
    if (HexEditSceneBuilder::Build(file, report)) return true;
    for (const auto& p : report.Problems())
        std::cerr << p << "\n";
    std::cerr << "frontline: " << file.string() << " cannot be edited\n";
    return false;
}

int App::RunHeadless(const Options& o) {
    // Declared first and so destroyed last, after the automation and the statistics.
    Engine engine(o.seed);
    Automation automation(AutomationOptions(o));
    // Made before the scene, so that the first level's start is seen.
    std::unique_ptr<AutoPlayStats> stats;
    // Wanted by the autoplayer's stop test and by the report, so other runs do without. Since
    // Parse refuses --autoplay with --demo, an autoplay run always has them, and the loop below
    // uses the pointer without a test in that case.
    if (!o.demo && (o.autoplay || !o.report.empty())) stats = std::make_unique<AutoPlayStats>();
    if (o.autoplay) {
        automation.SetPlayer(AutoPlayer::WithDefaultTactics({o.levels - 1}));
        GameManager::StartAtSpeed(1);
    }
    std::string error;
    // Comes before the scene is built, and a failure returns before the device services are
    // started.
    if (!automation.Begin(engine, error)) {
        std::cerr << "frontline: " << error << "\n";
        return 1;
    }
    DeviceServices::Start(DeviceServices::Mode::NoDevices);
    if (o.demo) {
        DemoHud::BuildDemo(o.demoUnits);
    } else if (!o.editHex.empty()) {
        if (!BuildHexEditor(o)) return 1;
    } else {
        MainSceneBuilder::Build({o.cheats});
        // The save is pointed at the level after the scene is built but before the first Frame
        // call below.
        ApplyLevel(o);
    }
    // Without a window the UI and the camera still take the size asked for (a replay's `screen` wins).
    if (UiSystem* ui = UiSystem::Instance()) {
        ui->SetScreenSize({o.windowWidth, o.windowHeight});
        // The insets go in as left, bottom, right, top, unlike the option's top, right, bottom,
        // left: "44,0,34,0" arrives here as {0, 34, 0, 44}.
        ui->SetSafeAreaInsets({o.safeLeft, o.safeBottom, o.safeRight, o.safeTop});
    }
    if (Camera* camera = Camera::Main()) camera->SetPixelSize({o.windowWidth, o.windowHeight});
    // The autoplayer stops two seconds after its last win (the pieces left lie collected by then).
    constexpr int kAutoplayFrames = 20 * 60 * 60, kAfterWin = 120;
    // The autoplay limit is 72000 frames, 20 minutes at 60 a second; other runs default to 600,
    // ten seconds. An explicit --frames replaces either.
    const int frames = o.frames.value_or(o.autoplay ? kAutoplayFrames : 600);
    // stopAt equal to frames also serves as the mark that the last needed win has not been seen
    // yet.
    int played = 0, stopAt = frames;
    for (; played < stopAt; ++played) {
        engine.Frame(1.0f / 60.0f);
        // Runs after the engine's step, so the win count tested next includes this frame.
        if (stats) stats->Frame();
        // A win seen at played = 1000 sets stopAt to 1121, which leaves exactly 120 more frames.
        // Once lowered, stopAt differs from frames and the test no longer fires, so later frames
        // cannot push the end back. The minimum keeps a late win from running past the frame
        // limit.
        if (o.autoplay && stopAt == frames && stats->LevelsWon() >= o.levels)
            stopAt = std::min(frames, played + 1 + kAfterWin);
    }
    // The result is kept instead of returned at once, so a failed save still gets its summary and
    // report.
    const bool saved = FinishSave();
    DeviceServices::Stop();
    if (stats) {
        // Must be set before FinishAutomation in the return statement, which completes the report.
        automation.SetReportField("levels", stats->Json()["levels"]);
        for (const AutoPlayStats::Level& level : stats->Levels()) {
            if (level.won) {
                std::printf("frontline: %s won in %.1f s of game time\n", level.scene.c_str(), level.winTime);
            } else {
                std::printf("frontline: %s not won\n", level.scene.c_str());
            }
        }
    }
    // The cast matches %llu on platforms where uint64_t is unsigned long.
    std::printf("frontline: %d frames headless, %.2f s game time, %zu objects, seed %llu\n", played,
                Time::GameTimePrecise(), engine.GetWorld().ObjectCount(),
                static_cast<unsigned long long>(o.seed));
    // Judged by wins, not by frames: with --levels 3 and two wins at the frame limit the run
    // fails. Without --autoplay it is always false.
    const bool unfinished = o.autoplay && (!stats || stats->LevelsWon() < o.levels);
    if (unfinished)
        std::fprintf(stderr, "frontline: the autoplayer did not win %d level(s) in %d frames\n", o.levels,
                     played);
    // The showcase plays no level, so it is not asked. Evaluated ahead of the return so that its
    // message appears whatever else failed.
    const bool playable = o.demo || SomethingWasPlayed();
    // FinishAutomation stands first in the chain because && stops at the first false: after a
    // failed save it would otherwise be skipped and the report left unfinished. All four
    // conditions must hold for status 0.
    return FinishAutomation(automation) && saved && !unfinished && playable ? 0 : 1;
}

}  // namespace fl
