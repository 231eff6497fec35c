/*
 * Builds one record per level from two sources: events, which count deaths and resource changes as
 * they happen, and a look at the scene about once a second, which finds new player units and takes
 * a sample. Both share army_, the list of units already counted, so a unit is entered as produced
 * by whichever source meets it first. Nothing is recorded until a LevelInitialized event has
 * opened a level.
 */
#include "game/autoplay/AutoPlayStats.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/map/RegionMap.h"
#include "game/units/Unit.h"

namespace fl {

namespace {
constexpr int kCoin = 2;
constexpr double kSampleEvery = 1.0;
}  // namespace

AutoPlayStats::AutoPlayStats() {
    // The bus is given this object's address, so each registration here needs its match in the
    // destructor, with the same event and method.
    auto& bus = EventBus::Global();
    bus.Register(InGameEvents::LevelInitialized, this, &AutoPlayStats::OnLevelInitialized);
    bus.Register(InGameEvents::LevelCompleted, this, &AutoPlayStats::OnLevelCompleted);
    bus.Register(InGameEvents::EnemyDead, this, &AutoPlayStats::OnEnemyDead);
    bus.Register(InGameEvents::ResourceChangedEvent, this, &AutoPlayStats::OnResourceChanged);
}

AutoPlayStats::~AutoPlayStats() {
    auto& bus = EventBus::Global();
    bus.Unregister(InGameEvents::LevelInitialized, this, &AutoPlayStats::OnLevelInitialized);
    bus.Unregister(InGameEvents::LevelCompleted, this, &AutoPlayStats::OnLevelCompleted);
    bus.Unregister(InGameEvents::EnemyDead, this, &AutoPlayStats::OnEnemyDead);
    bus.Unregister(InGameEvents::ResourceChangedEvent, this, &AutoPlayStats::OnResourceChanged);
}

std::string AutoPlayStats::ResourceName(int resourceId) {
    // The manager, not Instance(): figures must not add objects to the run they describe.
    if (auto* kinds = FindObjectOfType<ResourcesManager>(true))
        for (const ResourceKind& k : kinds->Kinds())
            if (k.Id == resourceId && !k.Name.empty()) return k.Name;
    return "resource" + std::to_string(resourceId);
}

int AutoPlayStats::LevelsWon() const {
    return static_cast<int>(
        std::count_if(levels_.begin(), levels_.end(), [](const Level& l) { return l.won; }));
}

void AutoPlayStats::OnLevelInitialized() {
    if (!levels_.empty() && !levels_.back().won) ended_ = true;
    Level level;
    if (GameManager* game = GameManager::Instance(); game && game->CurrentLevel()) {
        level.scene = game->CurrentLevel()->SceneName;
        level.number = game->CurrentLevel()->LevelId;
    }
    level.start = Time::GameTimePrecise();
    // The level has to be in the list before SampleNow, which writes to the last one. With army_
    // emptied, that first sample enters the units already standing as produced in this level.
    levels_.push_back(std::move(level));
    army_.clear();
    lastStage_ = 1;
    ended_ = false;
    nextSample_ = 0;
    SampleNow();
}

void AutoPlayStats::OnLevelCompleted() {
    if (!Playing()) return;
    Level& level = levels_.back();
    // With lastStage_ at 3 and two falls recorded, the loop below adds a third at the win time.
    const double t = Time::GameTimePrecise() - level.start;
    // The last stage falls with the level.
    while (static_cast<int>(level.stageFalls.size()) < lastStage_)
        level.stageFalls.push_back(t);
    // From here Playing() is false, so a second completion event changes nothing. SampleNow does
    // not ask Playing() and still adds the closing sample.
    level.won = true;
    level.winTime = t;
    SampleNow();
}

bool AutoPlayStats::Known(const Unit* unit) const {
    return std::any_of(army_.begin(), army_.end(), [unit](const Ref<Unit>& r) { return r.Get() == unit; });
}

// Despite the name it handles the dead of both sides: an NPC counts as defeated, any other unit as
// lost.
void AutoPlayStats::OnEnemyDead(Unit* unit) {
    if (!unit || !Playing()) return;
    Level& level = levels_.back();
    const std::string kind(UnitTypeName(unit->GetUnitType()));
    if (unit->IsNpc()) {
        ++level.defeated[kind];
        return;
    }
    ++level.lost[kind];
    if (!Known(unit)) {  // born and fallen between two looks
        ++level.produced[kind];
        // Remembered so that a sample taken while the fallen unit still exists does not count it
        // as produced again.
        army_.emplace_back(unit);
    }
}

void AutoPlayStats::OnResourceChanged(int resourceId, int amount) {
    if (!Playing() || amount == 0) return;
    Level& level = levels_.back();
    if (amount > 0) {
        level.earned[ResourceName(resourceId)] += amount;
    } else {
        // Spending comes as a negative amount, so -5 adds 5 to the total.
        level.spent[ResourceName(resourceId)] -= amount;
    }
}

void AutoPlayStats::Frame() {
    if (levels_.empty()) return;
    Level& level = levels_.back();
    // Done before the Playing() check, so the figure keeps following the save after a win until
    // another level starts. HasInstance keeps this look from creating a record.
    if (PlayerData::HasInstance()) level.coinsAtEnd = PlayerData::Instance().GetResource(kCoin);
    if (!Playing()) return;
    if (NewGameplayManager* gameplay = NewGameplayManager::Instance())
        if (RegionMap* map = gameplay->CurrentMap()) {
            const double t = Time::GameTimePrecise() - level.start;
            // A jump of several stages between two frames, say from 1 to 3, records two falls with
            // the same time.
            while (lastStage_ < map->CurrentStageNumber()) {
                level.stageFalls.push_back(t);
                ++lastStage_;
            }
        }
    if (Time::GameTimePrecise() - level.start >= nextSample_) SampleNow();
}

void AutoPlayStats::SampleNow() {
    if (levels_.empty()) return;
    Level& level = levels_.back();
    const double t = Time::GameTimePrecise() - level.start;
    // Counted from this sample and not from the planned time: a late sample at 2.4 s puts the next
    // at 3.4 s, with no burst to catch up.
    nextSample_ = t + kSampleEvery;
    std::erase_if(army_, [](const Ref<Unit>& r) { return !r; });
    Moment sample;
    sample.time = t;
    for (Unit* unit : FindObjectsOfType<Unit>()) {
        if (unit->IsNpc()) continue;
        if (!Known(unit)) {
            army_.emplace_back(unit);
            ++level.produced[std::string(UnitTypeName(unit->GetUnitType()))];
        }
        if (unit->GetUnitType() != UnitType::Worker) ++sample.army;
    }
    if (PlayerData::HasInstance())
        for (const auto& info : PlayerData::Instance().Resources)
            sample.held[ResourceName(info.ResourceId)] = info.Quantity;
    level.samples.push_back(std::move(sample));
}

nlohmann::json AutoPlayStats::LevelJson(const Level& level) {
    nlohmann::json out;
    out["scene"] = level.scene;
    out["level"] = level.number;
    out["won"] = level.won;
    // Null without a win, so that an unwon level does not read as won at 0 s.
    out["winTime"] = level.won ? nlohmann::json(level.winTime) : nlohmann::json();
    out["stageFalls"] = level.stageFalls;
    out["unitsProduced"] = level.produced;
    out["unitsLost"] = level.lost;
    out["enemiesDefeated"] = level.defeated;
    out["resourcesEarned"] = level.earned;
    out["resourcesSpent"] = level.spent;
    out["coinsAtEnd"] = level.coinsAtEnd;
    nlohmann::json samples = nlohmann::json::array();
    for (const Moment& s : level.samples)
        samples.push_back({{"time", s.time}, {"army", s.army}, {"held", s.held}});
    out["samples"] = samples;
    return out;
}

nlohmann::json AutoPlayStats::Json() const {
    nlohmann::json levels = nlohmann::json::array();
    for (const Level& level : levels_)
        levels.push_back(LevelJson(level));
    return {{"levels", levels}};
}

}  // namespace fl
