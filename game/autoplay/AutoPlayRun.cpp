/*
 * Builds a whole game in this process, starts the chosen level and steps it frame by frame until a
 * win or the frame limit, then takes it down so that another run can follow.
 */
#include "game/autoplay/AutoPlayRun.h"

#include "engine/core/Core.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/base/SingletonBase.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"

namespace fl {

AutoPlayRun::Result AutoPlayRun::Play(const Options& options) {
    Result result;
    SingletonBase::SetQuitting(false);
    // Dropped before the folder changes, so the record fetched below is not one left from an
    // earlier run.
    PlayerData::DestroyInstance();
    DataFolder::SetOverride(options.dataFolder);
    {
        Engine engine(options.seed);
        AutoPlayStats stats;
        engine.AddSystem<TouchInput>(AutoPlayer::WithDefaultTactics({}));
        UiSystem::Install(engine).SetScreenSize(options.screen);
        MainSceneBuilder::Build({});
        GameManager::StartAtSpeed(1);
        PlayerData& data = PlayerData::Instance();
        // Level 3 gives index 2, and LevelNumber is raised to 3 if lower but never reduced.
        data.CurrentLevelIndex = options.level - 1;
        if (data.LevelNumber < options.level) data.LevelNumber = options.level;
        if (Camera* camera = Camera::Main()) camera->SetPixelSize(options.screen);
        while (result.frames < options.maxFrames && stats.LevelsWon() == 0) {
            engine.Frame(1.0f / 60.0f);
            stats.Frame();
            ++result.frames;
        }
        // Copied out here because stats ends with this block, before the save and the folder are
        // reset.
        if (!stats.Levels().empty()) result.level = stats.Levels().back();
    }
    PlayerData::DestroyInstance();
    DataFolder::ClearOverride();
    return result;
}

}  // namespace fl
