#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/input/CameraDragPinch.h"
#include "engine/render/Camera.h"
#include "game/base/Singleton.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelsList.h"

namespace fl {

class EffectPlayer;
class UIViewWrapper;

// Owns the level flow: loads the current level's scene (unloading the previous one), hands the map to
// the gameplay manager once both operations are done, runs the level timer, and on completion records
// progress and chooses the next level (list order, then at random).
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
    const std::optional<LevelInfo>& CurrentLevel() const { return _prevLevelInfo; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void OnLoadOperationComplete();
    void OnUnloadOperationCompleted();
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
    bool _playerInputEnabled = true;
    int _loadGeneration = 0;  // completions of a superseded load are ignored
};

}  // namespace fl
