/*
 * Runs the opening plate from two bus events while the component is enabled: one fills the texts,
 * raises the panel and starts a delayed hide, the other takes the panel down at once. Both paths
 * kill the handle in _hide, so at most one countdown is pending.
 */
#include "game/ui/LevelGoalUi.h"

#include "engine/events/EventBus.h"
#include "engine/tween/Tweens.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"

namespace fl {

void LevelGoalUi::OnEnable() {
    EventBus::Global().Register(InGameEvents::LevelInitialized, this, &LevelGoalUi::OnLevelInitialized);
    EventBus::Global().Register(InGameEvents::DeinitializeLevel, this, &LevelGoalUi::Hide);
}

void LevelGoalUi::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::LevelInitialized, this, &LevelGoalUi::OnLevelInitialized);
    EventBus::Global().Unregister(InGameEvents::DeinitializeLevel, this, &LevelGoalUi::Hide);
}

// An empty name drops the colon as well: 3 with no name gives "Level 3", 3 with "Ford" gives
// "Level 3: Ford".
std::string LevelGoalUi::TitleText(int levelNumber, const std::string& levelName) {
    const std::string number = "Level " + std::to_string(levelNumber);
    return levelName.empty() ? number : number + ": " + levelName;
}

// Counts of 1 or below, zero included, get the single-stage wording.
std::string LevelGoalUi::GoalText(int stages) {
    if (stages <= 1) return "Win the stage and take the enemy castle";
    return "Win all " + std::to_string(stages) + " stages and take the enemy castle";
}

bool LevelGoalUi::IsShown() const {
    GameObject* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

void LevelGoalUi::OnLevelInitialized() {
    std::string name;
    // With no game or no current level the name stays empty, and the title falls back to the
    // number alone.
    if (GameManager* game = GameManager::Instance(); game && game->CurrentLevel())
        name = game->CurrentLevel()->LevelName;
    if (UiText* title = _title.Get()) title->SetText(TitleText(PlayerData::Instance().LevelNumber, name));
    if (UiText* goal = _goal.Get()) goal->SetText(GoalText(NewGameplayManager::Instance()->GetStagesCount()));
    if (GameObject* panel = _panel.Get()) panel->SetActive(true);
    // A countdown still running from an earlier level would hide this plate before its full time.
    _hide.Kill();
    Ref<LevelGoalUi> self = this;
    _hide = Tweens::DelayedCall(
        ShownSeconds,
        [self] {
            if (LevelGoalUi* ui = self.Get()) ui->Hide();
        },
        true);
    _hide.SetTarget(this);
}

void LevelGoalUi::Hide() {
    _hide.Kill();
    if (GameObject* panel = _panel.Get()) panel->SetActive(false);
}

}  // namespace fl
