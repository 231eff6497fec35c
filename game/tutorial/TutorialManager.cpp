#include "game/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/events/EventBus.h"
#include "engine/input/TouchInput.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/core/services/AnalyticsEvents.h"
#include "game/map/RegionMap.h"
#include "game/tutorial/TutorialEvent.h"
#include "game/tutorial/TutorialUi.h"
#include "game/units/UnitManager.h"

namespace fl {

namespace {
// The delayed pick is scheduled and cancelled under this one name, so both sides must use it.
constexpr const char* kShowCurrentTutorial = "ShowCurrentTutorial";
}

void TutorialManager::SetView(TutorialUi* view) {
    _view = view;
    // The view keeps the skip action, so the action holds a Ref and does nothing if the manager is
    // gone.
    Ref<TutorialManager> self = this;
    if (view)
        view->SetSkipAction([self] {
            if (TutorialManager* manager = self.Get()) manager->SkipTutorial();
        });
}

void TutorialManager::OnEnable() {
    EventBus::Global().Register(InGameEvents::DeinitializeLevel, this, &TutorialManager::OnDeinitializeLevel);
    EventBus::Global().Register(InGameEvents::LevelCompleted, this, &TutorialManager::StopTutorial);
}

void TutorialManager::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::DeinitializeLevel, this,
                                  &TutorialManager::OnDeinitializeLevel);
    EventBus::Global().Unregister(InGameEvents::LevelCompleted, this, &TutorialManager::StopTutorial);
}

void TutorialManager::StartTutorial() {
    // Clears the current step and any pick still pending from an earlier start before the list is
    // rebuilt.
    StopTutorial();
    // The steps are the markers placed on this level's map, in their order.
    _tutorials.clear();
    if (RegionMap* map = NewGameplayManager::Instance()->CurrentMap()) {
        std::vector<TutorialEvent*> steps = map->gameObject()->GetComponentsInChildren<TutorialEvent>(true);
        std::stable_sort(steps.begin(), steps.end(), [](const TutorialEvent* a, const TutorialEvent* b) {
            return a->StepNumber() < b->StepNumber();
        });
        for (TutorialEvent* step : steps)
            _tutorials.emplace_back(step);
    }
    // Nothing is scheduled on this path and the current step was just cleared, so Update stays
    // idle although the list is filled.
    if (_disableTutorial || IsTutorialCompleted()) return;
    Invoke(kShowCurrentTutorial, 0.1f, [this] { ShowCurrentTutorial(); });
}

void TutorialManager::ShowCurrentTutorial() {
    const int stage = PlayerData::Instance().TutorialStage;
    // Stage 1 is index 0. With three steps, stages 0 and 4 pick nothing.
    if (stage > 0 && static_cast<int>(_tutorials.size()) >= stage)
        _currentTutorialEvent = _tutorials[static_cast<size_t>(stage - 1)];
}

void TutorialManager::Update() {
    TutorialEvent* step = _currentTutorialEvent.Get();
    if (!step || step->Shown() || !step->CanShow()) return;
    if (step->AlreadyDone()) {
        CompleteTutorialStage();
        return;
    }
    // A step draws the camera to itself: it waits while the player's fight is on, not to take them away
    // from it, and while a finger is down, not to pull the map from under a drag.
    if (UnitManager* units = UnitManager::Instance(); units && !units->Fights().empty()) return;
    if (TouchInput* input = TouchInput::Current(); input && input->Detector().TouchInProgress()) return;
    step->Show();
    if (TutorialUi* view = _view.Get()) view->ShowHint(step->Hint());
}

bool TutorialManager::IsTutorialCompleted() const {
    // Strictly less: with a highest stage of 3, stage 3 is still to be done and stage 4 means
    // finished.
    return GetMaxStage() < PlayerData::Instance().TutorialStage;
}

void TutorialManager::HideCurrent() {
    if (TutorialEvent* step = _currentTutorialEvent.Get()) step->Hide();
    if (TutorialUi* view = _view.Get()) view->HideView();
}

void TutorialManager::CompleteTutorialStage() {
    HideCurrent();
    PlayerData& data = PlayerData::Instance();
    // Sent before the increment, so analytics gets the stage just finished while the event below
    // carries the next: finishing stage 2 sends 2, then saves and announces 3.
    AnalyticsEvents::SendTutorialStage(data.TutorialStage);
    data.TutorialStage += 1;
    data.Save();
    EventBus::Global().Execute(InGameEvents::TutorialStageCompleted, data.TutorialStage);
    _currentTutorialEvent.Reset();
    if (!IsTutorialCompleted()) Invoke(kShowCurrentTutorial, 0.25f, [this] { ShowCurrentTutorial(); });
}

void TutorialManager::SkipTutorial() {
    HideCurrent();
    _currentTutorialEvent.Reset();
    CancelInvoke(kShowCurrentTutorial);
    // A map without steps has nothing to skip: the stage it would set (1) would start the tutorial over.
    if (_tutorials.empty()) return;
    PlayerData& data = PlayerData::Instance();
    // One past the highest stage is what IsTutorialCompleted takes as finished: a highest stage of
    // 3 saves 4.
    data.TutorialStage = GetMaxStage() + 1;
    data.Save();
    EventBus::Global().Execute(InGameEvents::TutorialStageCompleted, data.TutorialStage);
}

void TutorialManager::StopTutorial() {
    HideCurrent();
    _currentTutorialEvent.Reset();
    CancelInvoke(kShowCurrentTutorial);
}

void TutorialManager::ReplayTutorial() {
    // A step on screen now would advance the stage from 1 when done: the replay starts clean instead.
    StopTutorial();
    PlayerData& data = PlayerData::Instance();
    // Only the saved stage changes here; the steps appear again at the next StartTutorial.
    data.TutorialStage = 1;
    data.Save();
}

void TutorialManager::OnDeinitializeLevel() {
    // The current step is hidden before the references to the markers are dropped.
    StopTutorial();
    _tutorials.clear();
}

}  // namespace fl
