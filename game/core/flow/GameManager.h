#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/input/CameraDragPinch.h"
#include "engine/render/Camera.h"
#include "game/base/Singleton.h"
#include "game/core/flow/GameSettings.h"
#include "game/core/flow/LevelsList.h"

namespace fl {

class EffectPlayer;
class UIViewWrapper;

// Owns the level flow: loads the current level's scene (unloading the previous one), hands the map to
// the gameplay manager once both operations are done, runs the level timer, and on completion records
// progress and chooses the next level (list order, then at random). However loads are asked for, one
// level scene is left loaded: the last one asked for.
// Raises DeinitializeLevel; listens to LevelCompleted.
class GameManager : public Singleton<GameManager> {
  public:
    void Configure(LevelsList levels, GameSettings settings) {
        _levelsList = std::move(levels);
        _gameSettings = std::move(settings);
    }
    void SetMusicFeedback(EffectPlayer* music);

    void StartGame();
    void LoadCurrentLevelScene();
    int GetCurrentSceneIndex() const;
    void LoadLevelScene(int levelIndex);
    void DeinitializeLevel();
    void OnLevelCompleted();
    void MoveCameraToShow(glm::vec3 position);
    void ShowSettings();
    void HideSettings();
    void ShowUnitUpgradesUi();
    void HideUnitUpgradesUi();
    void ClearSaves();
    void SetSettings();

    const GameSettings& GetGameSettings() const { return _gameSettings; }
    const LevelsList& Levels() const { return _levelsList; }
    bool PlayerInputEnabled() const { return _playerInputEnabled; }
    void SetPlayerInputEnabled(bool enabled) { _playerInputEnabled = enabled; }
    bool LevelInitialized() const { return _levelInitialized; }
    // The content gave nothing to play: no level in the list, or a level that was refused.
    bool NothingToPlay() const { return _nothingToPlay; }
    // The level now loaded has been won (its progress recorded); a new load clears it.
    bool CurrentLevelWon() const { return _levelWon; }
    const std::optional<LevelInfo>& CurrentLevel() const { return _prevLevelInfo; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void OnLoadOperationComplete();
    void OnUnloadOperationCompleted();
    // False when there is no such scene to unload; `count` adds it to the unloads the next level awaits.
    bool UnloadLevelScene(const std::string& sceneName, bool count = true);
    void CloseModalScreens();
    void PrepareLevel();
    void OnLevelInitialized();
    void SetCameraControls(bool enabled);
    void SetModal(bool open, UIViewWrapper* opener, UIViewWrapper* screen);
    CameraDragPinch* DragCamera();

    LevelsList _levelsList;
    GameSettings _gameSettings;
    Ref<EffectPlayer> _musicFeedback;
    Ref<CameraDragPinch> _dragCamera;  // drag and pinch live on one controller here
    Ref<Camera> _camera;
    std::optional<LevelInfo> _prevLevelInfo;
    bool _unloadOperationCompleted = false;
    bool _loadOperationCompleted = false;
    float _currentLevelTime = 0;
    bool _levelInitialized = false;
    bool _nothingToPlay = false;
    bool _playerInputEnabled = true;
    int _loadGeneration = 0;     // a superseded load is unloaded as soon as it completes
    bool _loadInFlight = false;  // the load of _prevLevelInfo's scene has started and not completed
    int _pendingUnloads = 0;     // old or superseded level scenes still on their way out
    int _playedLevelIndex = -1;  // the index actually loaded (a bad stored index plays the first)
    bool _levelWon = false;
    bool _settingsOpen = false;
    bool _upgradesOpen = false;
};

}  // namespace fl
