#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "support/TempFolder.h"

namespace fl {
class MapStage;
class RegionMap;
class ScriptedTouchSource;
}  // namespace fl

namespace fl::test {

// The whole game headless from a fresh data folder, as the frontline program builds it, with scripted
// fingers. Levels are won by striking their enemies down directly, where a squad would.
class ScenarioRig : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A new run from an empty data folder, for tables of cases.
    void Restart();

    // Builds the main scene (with the cheats panel, with the first start's terms form when asked) on a
    // screen of that size.
    void BuildGame(bool cheats = false, glm::ivec2 screen = {540, 960}, bool askForTerms = false);
    void Frames(int n);
    // Runs frames until `done` holds, for at most `seconds` of game time; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    // Runs until a level is up and its opening camera flight is over (6 s at most).
    bool Landed();
    // A finger (or several at once) down on a point and up two frames later; then five frames.
    void TapAt(glm::vec2 screen, int fingers = 1);
    // Where the active button of that name is on screen now; false when none is laid out.
    bool ButtonCentre(const std::string& name, glm::vec2& centre);
    // Taps the middle of the named button as a finger would: whatever covers it takes the touch.
    void TapButton(const std::string& name, int fingers = 1);
    void TapWorld(glm::vec3 position);

    RegionMap* Map();
    MapStage* Stage(int number);
    void DefeatEnemiesOf(int stage);
    // Strikes every stage's enemies down in order: the level is won, and nothing on the ground is collected
    // yet.
    void WinLevel();
    // Lets the finished level's button wake (1.5 s of real time), then taps it.
    void TapNextLevel();
    // How many level scenes are loaded.
    int LoadedLevelScenes();

    std::filesystem::path Analytics() const { return folder.Path() / "analytics.jsonl"; }
    std::filesystem::path SaveFile() const { return folder.Path() / "save.bin"; }

    TempFolder folder;
    std::unique_ptr<Engine> engine;
    ScriptedTouchSource* script = nullptr;
};

}  // namespace fl::test
