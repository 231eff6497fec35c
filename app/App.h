#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/Automation.h"

namespace fl {

// Command-line front end of the frontline executable.
class App {
  public:
#ifdef FRONTLINE_DEVELOPER_BUILD
    static constexpr bool DeveloperBuild = true;
#else
    static constexpr bool DeveloperBuild = false;
#endif
    struct Options {
        bool headless = false;
        bool help = false;
        bool demo = false;
        int demoUnits = 8;         // units the showcase shows (--units)
        bool frameStats = false;   // the frame-time overlay from the first frame (F3 toggles it)
        bool cheats = false;       // the developer panel in the HUD
        std::string screenshot;    // PNG written after the last frame (windowed runs)
        std::string colourVision;  // the screenshot as a player with this deficiency sees it
        int windowWidth = 540;     // points; portrait unless asked otherwise
        int windowHeight = 960;
        // Points the screen's edges keep clear (a notch, a gesture bar): top, right, bottom, left.
        float safeTop = 0, safeRight = 0, safeBottom = 0, safeLeft = 0;
        std::optional<int> frames;
        uint64_t seed = 1;
        std::string dataDir;
        std::string replay;        // input script played instead of the real touches
        std::string record;        // input script written from this run's touches
        std::string report;        // JSON summary written at the end
        bool autoplay = false;     // the built-in player plays
        std::optional<int> level;  // play this level of the list (from 1) whatever the save says
        int levels = 1;            // with --autoplay: levels to win before the run ends
        std::string editHex;       // the level whose hex ground is painted instead of playing
        std::vector<std::string> errors;
    };

    static Options Parse(const std::vector<std::string>& args);
    // Where the sub-command's name stands among the arguments (after any options and their values).
    static std::optional<size_t> CommandPosition(const std::vector<std::string>& args);
    static bool TakesValue(const std::string& option);
    static std::string Usage();
    static int Main(int argc, char** argv);

    // --replay, --record and --report; Finish sums up what went wrong and answers whether all went well.
    static Automation::Options AutomationOptions(const Options& options);
    static bool FinishAutomation(Automation& automation);
    // Writes a save still waiting; false (and said) when the run's last save did not reach the disk.
    static bool FinishSave();
    // False, and said, when the content gave no level to play.
    static bool SomethingWasPlayed();

    // Points the save at --level before the game starts.
    static void ApplyLevel(const Options& options);
    // A scene name of the list names its file in the levels folder; anything else is a path.
    static std::filesystem::path LevelFileOf(const std::string& level);
    // The --edit-hex scene; false (the problems said) when the level cannot be edited.
    static bool BuildHexEditor(const Options& options);

  private:
    static int RunHeadless(const Options& options);
    static void TraceWrites();
};

}  // namespace fl
