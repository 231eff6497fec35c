/*
 * Runs the flow of levels: it swaps their scenes, opens and closes the HUD, records a win and lays
 * one modal screen at a time over the game. LoadLevelScene takes the old level down and asks for
 * the new scene; the load and unload callbacks meet in PrepareLevel, which waits until the new
 * scene is in and the old ones are gone. OnLevelInitialized then opens play, and OnLevelCompleted
 * has the win judged and, outside a replay, moves the saved route on. OpenModal and CloseModal
 * share _modal and _returnTo, and take and give back the clock, the camera and the player's input
 * together.
 */
#include "game/core/flow/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Lookup.h"
#include "engine/core/Random.h"
#include "engine/events/EventBus.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/tween/Tweens.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/Bootstrapper.h"
#include "game/core/save/ComfortSettings.h"
#include "game/core/save/PlayerData.h"
#include "game/core/services/AnalyticsEvents.h"
#include "game/map/LevelGoals.h"
#include "game/map/LevelStatistics.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitManager.h"

namespace fl {

void GameManager::SetMusicFeedback(EffectPlayer* music) {
    _musicFeedback = music;
}

void GameManager::OnEnable() {
    EventBus::Global().Register(InGameEvents::LevelCompleted, this, &GameManager::OnLevelCompleted);
}

void GameManager::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::LevelCompleted, this, &GameManager::OnLevelCompleted);
}

void GameManager::Start() {
    DragCamera();
    _camera = Camera::Main();
}

// Looked up on first need and again if the kept one is gone. It can still be null, so callers
// check.
CameraDragPinch* GameManager::DragCamera() {
    if (!_dragCamera) _dragCamera = FindObjectOfType<CameraDragPinch>();
    return _dragCamera.Get();
}

void GameManager::StartGame() {
    // A replay the last run left open ends here: the campaign goes on where it stood.
    CampaignProgress::EndReplay();
    LoadLevelScene(GetCurrentSceneIndex());
    if (EffectPlayer* music = _musicFeedback.Get()) {
        music->Initialize(gameObject());
        music->Play();
    }
}

void GameManager::LoadCurrentLevelScene() {
    // After a campaign win the stored index has already moved on, so this loads the next level;
    // after a replay it is the level where the campaign stands.
    CampaignProgress::EndReplay();
    LoadLevelScene(GetCurrentSceneIndex());
}

void GameManager::PlayLevel(int levelIndex) {
    const int count = static_cast<int>(_levelsList.Levels().size());
    if (levelIndex < 0 || levelIndex >= count) return;
    // Choosing the level already being played resumes it instead of starting it over.
    if (levelIndex == _playedLevelIndex && LevelInPlay()) {
        CloseModalScreens();
        return;
    }
    CloseModalScreens();
    CampaignProgress::EndReplay();
    // The level the campaign stands at plays on the real record, other won levels as replays. With
    // level number 5 and index 4 stored, indices 0 to 3 are replays and 5 is locked.
    const bool next = levelIndex == GetCurrentSceneIndex();
    if (!next && !CampaignProgress::Won(levelIndex, count)) return;  // locked
    if (!next) CampaignProgress::BeginReplay(levelIndex);
    LoadLevelScene(levelIndex);
}

void GameManager::RestartLevel() {
    CloseModalScreens();
    const int index = _playedLevelIndex >= 0 ? _playedLevelIndex : GetCurrentSceneIndex();
    if (CampaignProgress::Replaying()) {
        // BeginReplay closes the running replay first, which brings the stock back before it is
        // set aside again.
        CampaignProgress::BeginReplay(index);  // the replay's stock and records as it began
    } else {
        PlayerData& data = PlayerData::Instance();
        data.RestartLevel(data.LevelNumber);
    }
    LoadLevelScene(index);
}

int GameManager::GetCurrentSceneIndex() const {
    return PlayerData::Instance().CurrentLevelIndex;
}

void GameManager::LoadLevelScene(int levelIndex) {
    const auto& levels = _levelsList.Levels();
    if (levels.empty()) {
        Log::Error("The levels list is empty: there is no level to load");
        _nothingToPlay = true;
        return;
    }
    // A save from a build with more levels (or a damaged index) plays the first level.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) levelIndex = 0;
    const LevelInfo& next = levels[static_cast<size_t>(levelIndex)];

    SceneManager& scenes = Engine::Current().Scenes();
    // Each request takes its own number. A load callback that finds a newer one knows its scene is
    // no longer wanted.
    const int generation = ++_loadGeneration;
    _levelWon = false;
    // Empty before the first load, when there is nothing to take down.
    if (_prevLevelInfo) {
        DeinitializeLevel();
        // Copied, because _prevLevelInfo is overwritten with the new level below.
        const std::string oldScene = _prevLevelInfo->SceneName;
        // A scene that is in is unloaded now, and one still on its way is only counted and
        // unloaded by its own callback. A load that could not start leaves nothing to remove.
        if (_loadOperationCompleted) {
            UnloadLevelScene(oldScene);
        } else if (_loadInFlight) {
            // Asked for another level before this one arrived: it goes as soon as it is in, and the
            // new level waits for that, so that only one map is ever live.
            ++_pendingUnloads;
        }
    }
    _loadOperationCompleted = false;
    // Worked out after the old scene was counted. If A is still unloading and B still loading when
    // C is asked for, the count is 2, and C waits for both to go.
    _unloadOperationCompleted = _pendingUnloads == 0;
    // From here on _prevLevelInfo describes the level being loaded; PrepareLevel and the analytics
    // events read it as the current one.
    _prevLevelInfo = next;
    _playedLevelIndex = levelIndex;
    auto load = scenes.LoadSceneAsync(next.SceneName);
    _loadInFlight = load != nullptr;
    if (!load) {
        Log::Error("Level '" + next.SceneName + "' cannot be loaded");
        return;
    }
    // The callback may come after the manager is gone, so it holds a Ref and not a bare pointer.
    Ref<GameManager> self(this);
    const std::string sceneName = next.SceneName;
    load->OnCompleted([self, generation, sceneName](AsyncOperation&) {
        GameManager* game = self.Get();
        if (!game) return;
        if (generation == game->_loadGeneration) {
            // Cleared only by the newest request's callback; for an older one the flag already
            // speaks of the newer load.
            game->_loadInFlight = false;
            game->OnLoadOperationComplete();
        } else {
            // Superseded: counted in _pendingUnloads when the newer request came.
            if (!game->UnloadLevelScene(sceneName, false)) game->OnUnloadOperationCompleted();
        }
    });
}

// Count is false for a superseded scene, whose place in _pendingUnloads was taken when the newer
// request came. If no unload starts for it, the caller gives that place back, or the new level
// would wait forever.
bool GameManager::UnloadLevelScene(const std::string& sceneName, bool count) {
    auto unload = Engine::Current().Scenes().UnloadSceneAsync(sceneName);
    if (!unload) return false;  // nothing left to unload (it was never built)
    if (count) ++_pendingUnloads;
    Ref<GameManager> self(this);
    unload->OnCompleted([self](AsyncOperation&) {
        if (GameManager* game = self.Get()) game->OnUnloadOperationCompleted();
    });
    return true;
}

void GameManager::OnLoadOperationComplete() {
    _loadOperationCompleted = true;
    // Whichever finishes last, this load or the last unload, calls PrepareLevel.
    if (_unloadOperationCompleted) PrepareLevel();
}

void GameManager::OnUnloadOperationCompleted() {
    if (_pendingUnloads > 0) --_pendingUnloads;
    // Goes on only when the last scene has left, and not again once that has been noted, so
    // PrepareLevel is not run twice for one load.
    if (_pendingUnloads > 0 || _unloadOperationCompleted) return;
    _unloadOperationCompleted = true;
    if (_loadOperationCompleted) PrepareLevel();
}

void GameManager::PrepareLevel() {
    if (CameraDragPinch* drag = DragCamera()) {
        drag->SetXBounds(_prevLevelInfo->CameraXBoundaries);
        drag->SetZBounds(_prevLevelInfo->CameraZBoundaries);
    }
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    // The HUD opens from the callback, once the map reports that it is set up.
    gameplay->InitializeMap(*_prevLevelInfo, [this] { OnLevelInitialized(); });
    // A level without a map raises the same flag as an empty levels list.
    _nothingToPlay = gameplay->CurrentMap() == nullptr;
}

void GameManager::OnLevelInitialized() {
    if (CameraDragPinch* drag = DragCamera()) drag->SetDragEnabled(false);
    UIManager* ui = UIManager::Instance();
    UIManager::Hide(ui->LoadingView());
    UIManager::Show(ui->MainStorageUi());
    UIManager::Show(ui->BattleProgressionUi());
    // The upgrades panel locks the map while it is open: the level opens with its button, not with it.
    UIManager::Show(ui->UnitUpgradesButtonUi());
    UIManager::Show(ui->CoinsUi());
    UIManager::Show(ui->SettingsButton());
    CloseModalScreens();
    UIManager::Hide(ui->SettingsUi());
    PlayerData& data = PlayerData::Instance();
    // Counts every opening of a level, restarts and replays included, unlike LevelNumber, which
    // moves only on a campaign win.
    ++data.LevelCount;
    data.ForgetEarlierLevels();
    data.Save();
    AnalyticsEvents::SendLevelStartEvent(data.LevelNumber, _prevLevelInfo ? _prevLevelInfo->LevelName : "",
                                         data.LevelCount, data.LevelLoop);
    // From here Update counts the level's time.
    _levelInitialized = true;
    ShowHudButtons(true);
    ApplyGameSpeed();
}

void GameManager::DeinitializeLevel() {
    // Raised first, while the map and its units are still there, so listeners can let go of them
    // before the two DeinitializeMap calls below.
    EventBus::Global().Execute(InGameEvents::DeinitializeLevel);
    CloseModalScreens();
    UIManager* ui = UIManager::Instance();
    UIManager::Hide(ui->BattleProgressionUi());
    UIManager::Hide(ui->CompleteLevelUi());
    UIManager::Hide(ui->MainStorageUi());
    UIManager::Hide(ui->CoinsUi());
    UIManager::Hide(ui->SettingsButton());
    UIManager::Hide(ui->SettingsUi());
    UIManager::Hide(ui->UnitUpgradesButtonUi());
    UIManager::Hide(ui->SpeedButton());
    NewGameplayManager::Instance()->DeinitializeMap();
    UnitManager::Instance()->DeinitializeMap();
    _levelInitialized = false;
    ApplyGameSpeed();
}

void GameManager::Update() {
    if (!_levelInitialized) return;
    _currentLevelTime += Time::DeltaTime();
    // A replay's time is its own: the campaign level's clock waits for it.
    if (_currentLevelTime > 5.0f && !CampaignProgress::Replaying()) {
        // At 5.02 seconds, 5 go to the save and 0.02 stays for the next round, so no fraction is
        // lost. The threshold also keeps the save from being written every frame.
        const float whole = std::floor(_currentLevelTime);
        _currentLevelTime -= whole;
        PlayerData& data = PlayerData::Instance();
        data.LevelTime += static_cast<int>(whole);
        data.Save();
    }
}

void GameManager::OnLevelCompleted() {
    PlayerData& data = PlayerData::Instance();
    const bool replay = CampaignProgress::Replaying();
    // The stored index stands in when no played index is known.
    const int played = _playedLevelIndex >= 0 ? _playedLevelIndex : data.CurrentLevelIndex;
    _levelWon = true;
    CloseModalScreens();
    // Closing a screen asks for the buttons to be shown, so they are hidden after it.
    ShowHudButtons(false);
    ApplyGameSpeed();
    JudgeLevel(played);
    if (replay) {
        // Dropped, so that the replay's seconds do not run into the campaign level's time.
        _currentLevelTime = 0;
        return;  // the campaign stands where it was
    }
    // Adds the whole seconds Update has not moved over yet: 3.7 left adds 3.
    data.LevelTime += static_cast<int>(std::floor(_currentLevelTime));
    // Sent before LevelNumber goes up, so it reports the level that was won.
    AnalyticsEvents::SendLevelEndEvent(data.LevelNumber, _prevLevelInfo ? _prevLevelInfo->LevelName : "",
                                       data.LevelCount, data.LevelLoop, data.LevelTime);
    ++data.LevelNumber;

    const auto& levels = _levelsList.Levels();
    // The route steps away from the level that was played, which is not the stored index when that
    // index lay outside the list.
    if (data.LevelNumber <= static_cast<int>(levels.size())) {
        // Numbers start at 1 and indices at 0: level number 4 plays index 3.
        data.CurrentLevelIndex = data.LevelNumber - 1;
    } else {
        // Past the end of the list the next level is drawn at random from those that are not
        // excluded and were not just played.
        std::vector<int> eligible;
        for (int i = 0; i < static_cast<int>(levels.size()); ++i)
            if (!levels[static_cast<size_t>(i)].ExcludeFromRandomRoute && i != played) eligible.push_back(i);
        // With nothing else eligible the level just played comes again rather than none at all.
        if (!eligible.empty())
            data.CurrentLevelIndex =
                eligible[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(eligible.size())))];
        // Moves from 1 to 2 when the list has been played through, and later wins leave it at 2.
        if (data.LevelLoop == 1) data.LevelLoop = 2;
    }
    data.LevelTime = 0;
    _currentLevelTime = 0;
    data.Save();
}

void GameManager::JudgeLevel(int levelIndex) {
    // Without a LevelGoals in the scene the defaults stand: 10 units and 300 seconds.
    CampaignProgress::StarRules rules;
    if (const LevelGoals* goals = FindObjectOfType<LevelGoals>()) {
        rules.unitsLost = goals->StarUnitsLost;
        rules.seconds = goals->StarSeconds;
    }
    const LevelStatistics* stats = LevelStatistics::Instance();
    _lastOutcome = CampaignProgress::Judge(levelIndex, stats ? stats->UnitsLost() : 0,
                                           stats ? stats->TimeTaken() : 0.0, rules);
}

void GameManager::MoveCameraToShow(glm::vec3 position) {
    // The player's hands are off the camera while it travels, so a drag cannot pull against the
    // move; the tween's end gives the controls back.
    SetCameraControls(false);
    _playerInputEnabled = false;
    Camera* camera = _camera ? _camera.Get() : Camera::Main();
    if (!camera) return;
    glm::vec3 target = NewGameplayManager::Instance()->GetCameraPositionForObject(position, {0.5f, 0.5f});
    // An earlier move still running would pull the same transform towards its own target.
    Tweens::Kill(camera->transform());
    Tweens::Move(camera->transform(), target, 0.5f).OnComplete([this] {
        SetCameraControls(true);
        _playerInputEnabled = true;
    });
}

void GameManager::SetCameraControls(bool enabled) {
    if (CameraDragPinch* drag = DragCamera()) {
        drag->SetDragEnabled(enabled);
        drag->SetPinchEnabled(enabled);
    }
}

void GameManager::OpenModal(UIViewWrapper* screen, UIViewWrapper* returnTo) {
    if (!screen) return;
    // One screen at a time: another one that is open is hidden first, while opening the same one
    // again leaves it shown.
    if (UIViewWrapper* open = _modal.Get(); open && open != screen) UIManager::Hide(open);
    _modal = screen;
    _returnTo = returnTo;
    // This pause is held under the manager, apart from the one Bootstrapper takes, so each lets go
    // of its own.
    Time::SetPaused(this, true);
    SetCameraControls(false);
    _playerInputEnabled = false;
    ShowHudButtons(false);
    UIManager::Show(screen);
}

void GameManager::CloseModal() {
    UIViewWrapper* open = _modal.Get();
    UIViewWrapper* back = _returnTo.Get();
    // Both fields are read and cleared before anything else: OpenModal sets them anew, and
    // ShowHudButtons would keep the buttons hidden while _modal is set.
    _modal = {};
    _returnTo = {};
    if (open) UIManager::Hide(open);
    UIViewWrapper* banner = UIManager::Instance()->CompleteLevelUi();
    // Settings opened from the pause menu go back to it, and OpenModal keeps time paused. It
    // reopens with nothing to return to, so the next close resumes play. The win banner is not a
    // modal screen and is shown again below without a pause.
    if (back && back != banner) {
        OpenModal(back);
        return;
    }
    Time::SetPaused(this, false);
    _playerInputEnabled = true;
    if (back) {
        UIManager::Show(back);  // the banner again; the camera stays where the win put it
        return;
    }
    SetCameraControls(true);
    ShowHudButtons(true);
}

// The HUD's own buttons stay away while anything covers the level, so they never open a second screen.
void GameManager::ShowHudButtons(bool show) {
    UIManager* ui = UIManager::Instance();
    for (UIViewWrapper* button : {ui->SettingsButton(), ui->UnitUpgradesButtonUi(), ui->SpeedButton()}) {
        if (show && LevelInPlay() && !_modal) {
            UIManager::Show(button);
        } else {
            UIManager::Hide(button);
        }
    }
}

// The pause menu is remembered only if the settings were opened from it; otherwise closing them
// leads straight back to the game.
void GameManager::ShowSettings() {
    UIManager* ui = UIManager::Instance();
    UIViewWrapper* from = _modal.Get() == ui->PauseMenuUi() ? ui->PauseMenuUi() : nullptr;
    OpenModal(ui->SettingsUi(), from);
}
void GameManager::HideSettings() {
    // Closes only its own screen: a call that comes late must not shut another one that has taken
    // its place. The other Hide methods keep the same rule.
    if (_modal.Get() == UIManager::Instance()->SettingsUi()) CloseModal();
}
void GameManager::ShowUnitUpgradesUi() {
    OpenModal(UIManager::Instance()->UnitUpgradesUi());
}
void GameManager::HideUnitUpgradesUi() {
    if (_modal.Get() == UIManager::Instance()->UnitUpgradesUi()) CloseModal();
}
void GameManager::ShowPauseMenu() {
    if (!LevelInPlay()) return;
    OpenModal(UIManager::Instance()->PauseMenuUi());
}
void GameManager::HidePauseMenu() {
    if (_modal.Get() == UIManager::Instance()->PauseMenuUi()) CloseModal();
}

void GameManager::ShowCampaignMap() {
    UIManager* ui = UIManager::Instance();
    // The map can be opened over another screen, and closing it returns there. OpenModal hides a
    // modal screen by itself, but the banner is not one and has to be hidden here.
    UIViewWrapper* from = _modal.Get();
    if (!from && ui->CompleteLevelUi() && ui->CompleteLevelUi()->IsShown()) {
        from = ui->CompleteLevelUi();
        UIManager::Hide(from);
    }
    OpenModal(ui->CampaignMapUi(), from);
}
void GameManager::HideCampaignMap() {
    if (_modal.Get() == UIManager::Instance()->CampaignMapUi()) CloseModal();
}

void GameManager::PauseOnLostFocus() {
    GameManager* game = FindObjectOfType<GameManager>();
    // A screen that is already open has paused the game, so it is left as it is and not replaced
    // by the pause menu.
    if (game && game->LevelInPlay() && !game->_modal) game->ShowPauseMenu();
}

void GameManager::StartAtSpeed(int speed) {
    // Sets the speed for this run without saving it, unlike ToggleGameSpeed. Anything but 2 counts
    // as 1.
    ComfortSettings::Current().GameSpeed = speed == 2 ? 2 : 1;
    if (GameManager* game = FindObjectOfType<GameManager>()) game->ApplyGameSpeed();
}

int GameManager::GameSpeed() const {
    return ComfortSettings::Current().GameSpeed;
}

void GameManager::ToggleGameSpeed() {
    ComfortSettings& c = ComfortSettings::Current();
    c.ToggleGameSpeed();
    c.Save();
    ApplyGameSpeed();
}

// The pace is the player's while a level is played; loading, the banner and the map run at 1×.
void GameManager::ApplyGameSpeed() {
    Time::SetTimeScale(LevelInPlay() ? static_cast<float>(GameSpeed()) : 1.0f);
}

// A screen left open across a level change would keep the new level's map and camera locked: close
// it (and what it would go back to), which hands them back.
void GameManager::CloseModalScreens() {
    // Cleared first, or CloseModal would open the earlier screen again instead of leaving none.
    _returnTo = {};
    if (_modal) CloseModal();
}

void GameManager::ClearSaves() {
    PlayerData::Instance().NewSave();
    // The index is read after NewSave, so the level loaded is the one the new save names.
    LoadLevelScene(GetCurrentSceneIndex());
}

void GameManager::SetSettings() {
    Bootstrapper::SetSettings();
}

}  // namespace fl
