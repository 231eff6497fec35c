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
#include "game/core/save/PlayerData.h"
#include "game/core/services/AnalyticsEvents.h"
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

CameraDragPinch* GameManager::DragCamera() {
    if (!_dragCamera) _dragCamera = FindObjectOfType<CameraDragPinch>();
    return _dragCamera.Get();
}

void GameManager::StartGame() {
    LoadLevelScene(GetCurrentSceneIndex());
    if (EffectPlayer* music = _musicFeedback.Get()) {
        music->Initialize(gameObject());
        music->Play();
    }
}

void GameManager::LoadCurrentLevelScene() {
    LoadLevelScene(GetCurrentSceneIndex());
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
    const int generation = ++_loadGeneration;
    _levelWon = false;
    if (_prevLevelInfo) {
        DeinitializeLevel();
        const std::string oldScene = _prevLevelInfo->SceneName;
        if (_loadOperationCompleted) {
            UnloadLevelScene(oldScene);
        } else if (_loadInFlight) {
            // Asked for another level before this one arrived: it goes as soon as it is in, and the
            // new level waits for that, so that only one map is ever live.
            ++_pendingUnloads;
        }
    }
    _loadOperationCompleted = false;
    _unloadOperationCompleted = _pendingUnloads == 0;
    _prevLevelInfo = next;
    _playedLevelIndex = levelIndex;
    auto load = scenes.LoadSceneAsync(next.SceneName);
    _loadInFlight = load != nullptr;
    if (!load) {
        Log::Error("Level '" + next.SceneName + "' cannot be loaded");
        return;
    }
    Ref<GameManager> self(this);
    const std::string sceneName = next.SceneName;
    load->OnCompleted([self, generation, sceneName](AsyncOperation&) {
        GameManager* game = self.Get();
        if (!game) return;
        if (generation == game->_loadGeneration) {
            game->_loadInFlight = false;
            game->OnLoadOperationComplete();
        } else {
            // Superseded: counted in _pendingUnloads when the newer request came.
            if (!game->UnloadLevelScene(sceneName, false)) game->OnUnloadOperationCompleted();
        }
    });
}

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
    if (_unloadOperationCompleted) PrepareLevel();
}

void GameManager::OnUnloadOperationCompleted() {
    if (_pendingUnloads > 0) --_pendingUnloads;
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
    gameplay->InitializeMap(*_prevLevelInfo, [this] { OnLevelInitialized(); });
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
    ++data.LevelCount;
    data.ForgetEarlierLevels();
    data.Save();
    AnalyticsEvents::SendLevelStartEvent(data.LevelNumber, _prevLevelInfo ? _prevLevelInfo->LevelName : "",
                                         data.LevelCount, data.LevelLoop);
    _levelInitialized = true;
}

void GameManager::DeinitializeLevel() {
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
    NewGameplayManager::Instance()->DeinitializeMap();
    UnitManager::Instance()->DeinitializeMap();
    _levelInitialized = false;
}

void GameManager::Update() {
    if (!_levelInitialized) return;
    _currentLevelTime += Time::DeltaTime();
    if (_currentLevelTime > 5.0f) {
        const float whole = std::floor(_currentLevelTime);
        _currentLevelTime -= whole;
        PlayerData& data = PlayerData::Instance();
        data.LevelTime += static_cast<int>(whole);
        data.Save();
    }
}

void GameManager::OnLevelCompleted() {
    PlayerData& data = PlayerData::Instance();
    data.LevelTime += static_cast<int>(std::floor(_currentLevelTime));
    AnalyticsEvents::SendLevelEndEvent(data.LevelNumber, _prevLevelInfo ? _prevLevelInfo->LevelName : "",
                                       data.LevelCount, data.LevelLoop, data.LevelTime);
    ++data.LevelNumber;

    _levelWon = true;

    const auto& levels = _levelsList.Levels();
    // The route steps away from the level that was played, which is not the stored index when that
    // index lay outside the list.
    const int played = _playedLevelIndex >= 0 ? _playedLevelIndex : data.CurrentLevelIndex;
    if (data.LevelNumber <= static_cast<int>(levels.size())) {
        data.CurrentLevelIndex = data.LevelNumber - 1;
    } else {
        std::vector<int> eligible;
        for (int i = 0; i < static_cast<int>(levels.size()); ++i)
            if (!levels[static_cast<size_t>(i)].ExcludeFromRandomRoute && i != played) eligible.push_back(i);
        // With nothing else eligible the level just played comes again rather than none at all.
        if (!eligible.empty())
            data.CurrentLevelIndex =
                eligible[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(eligible.size())))];
        if (data.LevelLoop == 1) data.LevelLoop = 2;
    }
    data.LevelTime = 0;
    _currentLevelTime = 0;
    data.Save();
}

void GameManager::MoveCameraToShow(glm::vec3 position) {
    SetCameraControls(false);
    _playerInputEnabled = false;
    Camera* camera = _camera ? _camera.Get() : Camera::Main();
    if (!camera) return;
    glm::vec3 target = NewGameplayManager::Instance()->GetCameraPositionForObject(position, {0.5f, 0.5f});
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

// A modal screen takes the map away from the finger while it is open; its opening button steps aside.
void GameManager::SetModal(bool open, UIViewWrapper* opener, UIViewWrapper* screen) {
    SetCameraControls(!open);
    _playerInputEnabled = !open;
    if (open) {
        UIManager::Hide(opener);
        UIManager::Show(screen);
    } else {
        UIManager::Show(opener);
        UIManager::Hide(screen);
    }
}

void GameManager::ShowSettings() {
    _settingsOpen = true;
    SetModal(true, UIManager::Instance()->SettingsButton(), UIManager::Instance()->SettingsUi());
}
void GameManager::HideSettings() {
    _settingsOpen = false;
    SetModal(false, UIManager::Instance()->SettingsButton(), UIManager::Instance()->SettingsUi());
}
void GameManager::ShowUnitUpgradesUi() {
    _upgradesOpen = true;
    SetModal(true, UIManager::Instance()->UnitUpgradesButtonUi(), UIManager::Instance()->UnitUpgradesUi());
}
void GameManager::HideUnitUpgradesUi() {
    _upgradesOpen = false;
    SetModal(false, UIManager::Instance()->UnitUpgradesButtonUi(), UIManager::Instance()->UnitUpgradesUi());
}

// A screen left open across a level change would keep the new level's map and camera locked: close
// each through its own way out, which hands them back.
void GameManager::CloseModalScreens() {
    if (_settingsOpen) HideSettings();
    if (_upgradesOpen) HideUnitUpgradesUi();
}

void GameManager::ClearSaves() {
    PlayerData::Instance().NewSave();
    LoadLevelScene(GetCurrentSceneIndex());
}

void GameManager::SetSettings() {
    Bootstrapper::SetSettings();
}

}  // namespace fl
