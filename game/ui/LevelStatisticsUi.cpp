#include "game/ui/LevelStatisticsUi.h"

#include "engine/events/EventBus.h"
#include "engine/ui/IconAtlas.h"
#include "game/core/InGameEvents.h"
#include "game/map/LevelStatistics.h"
#include "game/ui/ResourceText.h"

namespace fl {

namespace {

std::string Icon(const char* name) {
    return std::string("<sprite name=\"") + name + "\">";
}

}  // namespace

void LevelStatisticsUi::Configure(const Texts& texts) {
    _time = texts.time;
    _enemiesDefeated = texts.enemiesDefeated;
    _unitsLost = texts.unitsLost;
    _resourcesGathered = texts.resourcesGathered;
    Refresh();
}

void LevelStatisticsUi::OnEnable() {
    EventBus::Global().Register(InGameEvents::ResourceChangedEvent, this,
                                &LevelStatisticsUi::OnResourceChanged);
    Refresh();
}

void LevelStatisticsUi::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::ResourceChangedEvent, this,
                                  &LevelStatisticsUi::OnResourceChanged);
}

void LevelStatisticsUi::OnResourceChanged(int, int) {
    Refresh();
}

void LevelStatisticsUi::Refresh() {
    // Looked up, not made: a banner built without the game's managers has no figures to show.
    const LevelStatistics* statistics = FindObjectOfType<LevelStatistics>();
    if (!statistics) return;
    if (UiText* t = _time.Get()) t->SetText(TimeText(*statistics));
    if (UiText* t = _enemiesDefeated.Get()) t->SetText(EnemiesText(*statistics));
    if (UiText* t = _unitsLost.Get()) t->SetText(LostText(*statistics));
    if (UiText* t = _resourcesGathered.Get()) t->SetText(GatheredText(*statistics));
}

std::string LevelStatisticsUi::TimeText(const LevelStatistics& statistics) {
    return Icon(IconAtlas::kTime) + " " + LevelStatistics::ClockText(statistics.TimeTaken());
}

std::string LevelStatisticsUi::EnemiesText(const LevelStatistics& statistics) {
    return Icon(IconAtlas::kAttack) + " " + std::to_string(statistics.EnemiesDefeated());
}

std::string LevelStatisticsUi::LostText(const LevelStatistics& statistics) {
    return Icon(IconAtlas::kLost) + " " + std::to_string(statistics.UnitsLost());
}

std::string LevelStatisticsUi::GatheredText(const LevelStatistics& statistics) {
    std::string text;
    for (const auto& [id, amount] : statistics.ResourcesGathered())
        text += (text.empty() ? "" : "   ") + ResourceText::IconAndAmount(id, amount);
    return text.empty() ? "0" : text;
}

}  // namespace fl
