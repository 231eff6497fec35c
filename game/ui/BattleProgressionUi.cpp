/*
 * Keeps the stage dividers and the progress bar in step with NewGameplayManager. The dividers are
 * laid out when LevelInitialized arrives or the view is shown, while the bar's value is polled in
 * Update for as long as the view is shown.
 */
#include "game/ui/BattleProgressionUi.h"

#include "engine/events/EventBus.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"

namespace fl {

void BattleProgressionUi::OnEnable() {
    EventBus::Global().Register(InGameEvents::LevelInitialized, this, &BattleProgressionUi::UpdateStages);
}

void BattleProgressionUi::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::LevelInitialized, this, &BattleProgressionUi::UpdateStages);
}

void BattleProgressionUi::ShowView(bool force) {
    UIViewWrapper::ShowView(force);
    // A hidden view's object is inactive and misses "LevelInitialized", so it places its markers here too.
    UpdateStages();
}

void BattleProgressionUi::UpdateStages() {
    const int n = NewGameplayManager::Instance()->GetStagesCount();
    Slider* slider = _slider.Get();
    RectTransform* bar = slider ? slider->gameObject()->GetComponent<RectTransform>() : nullptr;
    float w = bar ? bar->GetRect().size.x : 0.0f;
    if (w <= 0.0f && bar) w = bar->SizeDelta().x;  // not laid out yet: its own size stands in
    for (size_t i = 0; i < _stages.size(); ++i) {
        RectTransform* marker = _stages[i].Get();
        if (!marker) continue;
        // n stages need n - 1 dividers, at multiples of the bar's width over n. With n = 4 and w =
        // 800, markers 0 to 2 go to 200, 400 and 600 and the rest are hidden; n = 0 hides them all
        // before the division is reached.
        if (static_cast<int>(i) < n - 1) {
            marker->gameObject()->SetActive(true);
            marker->SetAnchoredPosition(
                {w / static_cast<float>(n) * static_cast<float>(i + 1), marker->AnchoredPosition().y});
        } else {
            marker->gameObject()->SetActive(false);
        }
    }
}

void BattleProgressionUi::Update() {
    if (!IsShown()) return;
    if (Slider* slider = _slider.Get())
        slider->SetValue(NewGameplayManager::Instance()->GetCurrentProgress());
}

}  // namespace fl
