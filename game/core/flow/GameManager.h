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
#include "game/core/flow/CampaignProgress.h"
#include "game/core/flow/GameSettings.h"
#include "game/core/flow/LevelsList.h"

namespace fl {

class EffectPlayer;
class UIViewWrapper;

// Owns the level flow: loads the current level's scene (unloading the previous one), hands the map to
// the gameplay manager once both operations are done, runs the level timer, and on completion records
// progress and chooses the next level (list order, then at random). However loads are asked for, one
// level scene is left loaded: the last one asked for.
// Modal screens (the pause menu, settings, upgrades, the campaign map) open one at a time: opening one
// closes the one that was open, the HUD's buttons step aside, the map takes no finger, and the world
// stands still (a pause the clock honours) until the last one closes. A screen opened from another
// (settings or the map from the pause menu, the map from the banner) goes back to it when closed.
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

    void ShowPauseMenu();
    void HidePauseMenu();  // Resume
    // From the banner or the pause menu; closing it goes back there.
    void ShowCampaignMap();
    void HideCampaignMap();
    // A tap on an open level of the map: the campaign's next level, or a replay of a won one. The level
    // in play itself just resumes.
    void PlayLevel(int levelIndex);
    // The level in play again from its start, as it began (a replay stays a replay).
    void RestartLevel();
    // The one way a lost focus (a hidden window or page, the app sent away) reaches the game: a level in
    // play opens its pause menu, so the player comes back to a paused fight.
    static void PauseOnLostFocus();
    // 1× ↔ 2× for the levels in play, kept in the comforts.
    void ToggleGameSpeed();
    // Sets the pace for this run without keeping it (the autoplayer and the balance report play at 1×
    // whatever the comforts say; a replay starts at the pace it was recorded at).
    static void StartAtSpeed(int speed);
    int GameSpeed() const;

    UIViewWrapper* OpenModalScreen() const { return _modal.Get(); }
    // The level index loaded now (a bad stored index plays the first); -1 before the first load.
    int PlayedLevelIndex() const { return _playedLevelIndex; }
    // How the last won level did: its stars and what each asked for.
    const CampaignProgress::Outcome& LastOutcome() const { return _lastOutcome; }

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
    void OpenModal(UIViewWrapper* screen, UIViewWrapper* returnTo = nullptr);
    void CloseModal();
    void ShowHudButtons(bool show);
    bool LevelInPlay() const { return _levelInitialized && !_levelWon; }
    void ApplyGameSpeed();
    void JudgeLevel(int levelIndex);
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
    Ref<UIViewWrapper> _modal;     // the one modal screen open, if any
    Ref<UIViewWrapper> _returnTo;  // what closing it goes back to
    CampaignProgress::Outcome _lastOutcome;
};

}  // namespace fl
