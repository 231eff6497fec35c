/*
 * Gathers a level's figures from global events and hands them out as a report. LevelInitialized
 * clears everything and starts the count, LevelCompleted freezes the clock, and DeinitializeLevel
 * ends the count but leaves the figures in place. Two flags, _counting and _won, decide which
 * events still matter and whether there is anything to report.
 */
#include "game/map/LevelStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "game/core/events/InGameEvents.h"
#include "game/environments/ResourcesManager.h"
#include "game/units/Unit.h"

namespace fl {

void LevelStatistics::OnEnable() {
    EventBus& bus = EventBus::Global();
    bus.Register(InGameEvents::LevelInitialized, this, &LevelStatistics::OnLevelInitialized);
    bus.Register(InGameEvents::EnemyDead, this, &LevelStatistics::OnEnemyDead);
    bus.Register(InGameEvents::ResourceChangedEvent, this, &LevelStatistics::OnResourceChanged);
    bus.Register(InGameEvents::LevelCompleted, this, &LevelStatistics::OnLevelCompleted);
    bus.Register(InGameEvents::DeinitializeLevel, this, &LevelStatistics::OnDeinitializeLevel);
}

// Has to mirror OnEnable pair by pair: a handler registered there and not removed here would stay
// on the bus.
void LevelStatistics::OnDisable() {
    EventBus& bus = EventBus::Global();
    bus.Unregister(InGameEvents::LevelInitialized, this, &LevelStatistics::OnLevelInitialized);
    bus.Unregister(InGameEvents::EnemyDead, this, &LevelStatistics::OnEnemyDead);
    bus.Unregister(InGameEvents::ResourceChangedEvent, this, &LevelStatistics::OnResourceChanged);
    bus.Unregister(InGameEvents::LevelCompleted, this, &LevelStatistics::OnLevelCompleted);
    bus.Unregister(InGameEvents::DeinitializeLevel, this, &LevelStatistics::OnDeinitializeLevel);
}

// A won level keeps its time after teardown, since _won stays set until the next start. Started at
// 100 and won at 142.5, it gives 42.5 from then on; a level torn down without a win gives 0.
double LevelStatistics::TimeTaken() const {
    if (!_counting && !_won) return 0.0;
    return std::max(0.0, (_won ? _endTime : Time::GameTimePrecise()) - _startTime);
}

void LevelStatistics::OnLevelInitialized() {
    _counting = true;
    _won = false;
    _startTime = _endTime = Time::GameTimePrecise();
    _enemiesDefeated = 0;
    _unitsLost = 0;
    _resourcesGathered.clear();
}

void LevelStatistics::OnEnemyDead(Unit* unit) {
    // A fall after the win (nothing fights then) or between levels belongs to no level's fight.
    if (!_counting || _won || !unit) return;
    if (unit->IsNpc()) {
        ++_enemiesDefeated;
    } else if (unit->GetUnitType() != UnitType::Worker) {
        // A worker's last strike at a hub uses it up through the same death.
        ++_unitsLost;
    }
}

void LevelStatistics::OnResourceChanged(int resourceId, int amount) {
    if (!_counting || amount <= 0) return;
    int& sum = _resourcesGathered[resourceId];
    // Added up as long long and capped, because overflowing an int is undefined; a full sum stays
    // at the maximum.
    sum = static_cast<int>(
        std::min<long long>(static_cast<long long>(sum) + amount, std::numeric_limits<int>::max()));
}

void LevelStatistics::OnLevelCompleted() {
    // Only the first win sets the end time; a repeated event would otherwise stretch the clock.
    if (!_counting || _won) return;
    _won = true;
    _endTime = Time::GameTimePrecise();
}

void LevelStatistics::OnDeinitializeLevel() {
    _counting = false;
}

std::string LevelStatistics::ClockText(double seconds) {
    // Bounded before the cast, since converting a double that does not fit an integer is
    // undefined. NaN and infinities read as 0, and so do negative times.
    const long long total =
        std::isfinite(seconds) ? static_cast<long long>(std::clamp(std::floor(seconds), 0.0, 1e12)) : 0;
    // 3723.9 seconds floor to 3723: 1 hour, 62 % 60 = 2 minutes and 3 seconds, shown as "1:02:03".
    const long long h = total / 3600, m = total / 60 % 60, s = total % 60;
    char text[48];
    if (h > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    }
    return text;
}

std::optional<RunReportProvider::LevelStatisticsReport> LevelStatistics::ReportedLevelStatistics() const {
    // A level left without a win has nothing to report once it is torn down, though its counts are
    // still held.
    if (!_counting && !_won) return std::nullopt;
    LevelStatisticsReport report;
    report.won = _won;
    report.seconds = TimeTaken();
    report.enemiesDefeated = _enemiesDefeated;
    report.unitsLost = _unitsLost;
    ResourcesManager* kinds = FindObjectOfType<ResourcesManager>(true);
    for (const auto& [id, amount] : _resourcesGathered) {
        // The id itself serves as the name when no manager or no matching kind is found.
        std::string name = std::to_string(id);
        if (kinds)
            for (const ResourceKind& k : kinds->Kinds())
                if (k.Id == id) name = k.Name;
        // Added rather than assigned, so that two ids with the same name share one total instead
        // of the later replacing the earlier.
        report.gathered[name] += amount;
    }
    return report;
}

}  // namespace fl
