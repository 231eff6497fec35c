#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/content/LevelData.h"
#include "game/core/flow/LevelsList.h"
#include "support/TempFolder.h"

namespace fl::test {

// A headless game: a fresh data folder and save, the engine with tweens, the managers of the main scene
// and level scenes built from LevelData given by the test (scene name → data).
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a level scene built from `level` and returns the LevelInfo that names it.
    LevelInfo AddLevel(const std::string& sceneName, const LevelData& level, bool excluded = false);
    // Starts the managers with the levels added so far; with a HUD when asked.
    void StartManagers(bool withHud = false);
    void Frames(int count) { engine->RunFrames(count, 1.0f / 60.0f); }
    // A level with `stages` stages of `boxesPerStage` boxes (health 1) and one spot.
    static LevelData SimpleLevel(int stages, int boxesPerStage);

    TempFolder folder;
    std::unique_ptr<Engine> engine;
    std::vector<LevelInfo> levels;
};

}  // namespace fl::test
