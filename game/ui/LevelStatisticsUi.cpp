/*
 * Turns the figures of a LevelStatistics object into lines of text and writes them to four rows.
 * Configure, OnEnable and LateUpdate all end in Refresh, which reads the figures anew, so no copy
 * is kept here that could go stale. The static text functions work from their argument and touch
 * no member, so they can be called without a view.
 */
#include "game/ui/LevelStatisticsUi.h"

#include "engine/core/Lookup.h"
#include "engine/ui/IconAtlas.h"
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
    Refresh();
}

void LevelStatisticsUi::LateUpdate() {
    // After the frame's events: the coins that flew in this frame are counted by then.
    Refresh();
}

void LevelStatisticsUi::Refresh() {
    // Looked up, not made: a banner built without the game's managers has no figures to show.
    const LevelStatistics* statistics = FindObjectOfType<LevelStatistics>();
    if (!statistics) return;
    // Writes a row if its text object still exists and the string differs, so a frame in which no
    // figure changed sets no text.
    auto set = [](const Ref<UiText>& text, const std::string& value) {
        if (UiText* t = text.Get(); t && t->Text() != value) t->SetText(value);
    };
    set(_time, TimeText(*statistics));
    set(_enemiesDefeated, EnemiesText(*statistics));
    set(_unitsLost, LostText(*statistics));
    set(_resourcesGathered, GatheredText(*statistics));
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
    // Entries are joined by three spaces, with none before the first; when nothing was gathered
    // the row reads a bare 0 without an icon.
    std::string text;
    for (const auto& [id, amount] : statistics.ResourcesGathered())
        text += (text.empty() ? "" : "   ") + ResourceText::IconAndAmount(id, amount);
    return text.empty() ? "0" : text;
}

}  // namespace fl
