/*
 * Runs a level's map from its setup to its win. InitializeMap brings the saved stage back and sets
 * up stages, buildings, regions and spots in an order where later steps rely on earlier ones;
 * Update then records beaten enemies and refills squads that were wiped out. ChangeToNextStage
 * moves on or ends the level without checking that the stage is beaten, so IsCurrentStageCompleted
 * has to be asked first. _currentStageNumber and _currentStage describe the same stage and change
 * together, and PlayerData keeps the progress between plays.
 */
#include "game/map/RegionMap.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/nav/Pathfinder.h"
#include "game/content/UnitTemplates.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ArrowTower.h"
#include "game/environments/BuildingBase.h"
#include "game/environments/ResourceBox.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/ResourcePack.h"
#include "game/environments/ResourcesManager.h"
#include "game/environments/UnitSpot.h"
#include "game/map/EnemyCastle.h"
#include "game/map/MapStage.h"
#include "game/map/PlayerFrontLine.h"
#include "game/map/Region.h"
#include "game/units/Unit.h"

namespace fl {

// Gives null when no living stage has the number; callers use that to detect a bad save or the end
// of the level.
MapStage* RegionMap::FindStage(int number) const {
    for (const auto& s : _setup.stages)
        if (MapStage* stage = s.Get(); stage && stage->StageNumber() == number) return stage;
    return nullptr;
}

void RegionMap::InitializeMap() {
    PlayerData& data = PlayerData::Instance();
    const int level = data.LevelNumber;
    data.BeginLevelRun(level);
    int stored = data.GetStageInfo(level).StageNumber;
    // A stored stage that this level does not have (a save from an edited level) would leave no current
    // stage and a level that can never be won: bring it back into the level's range.
    if (!FindStage(stored) && StagesCount() > 0) {
        int lowest = INT32_MAX, highest = INT32_MIN;
        for (const auto& s : _setup.stages)
            if (MapStage* stage = s.Get()) {
                lowest = std::min(lowest, stage->StageNumber());
                highest = std::max(highest, stage->StageNumber());
            }
        // With stages 1 to 3 a stored 5 becomes 3 and a stored 0 becomes 1. With stages 1, 2 and 4
        // a stored 3 is within range but still has no stage, so it falls to 1.
        stored = std::clamp(stored, lowest, highest);
        if (!FindStage(stored)) stored = lowest;
        data.ChangeCurrentStage(level, stored);
    }
    _currentStageNumber = stored;

    _resourcePacks.clear();
    for (ResourcePack* pack : gameObject()->GetComponentsInChildren<ResourcePack>()) {
        pack->SetLevelNumber(level);
        _resourcePacks.emplace_back(pack);
    }
    if (data.GetLevelResourcePackInfo(level).ResourcePackGathered)
        for (auto& pack : _resourcePacks)
            if (ResourcePack* p = pack.Get()) GameObject::Destroy(p->gameObject());

    // Has to come before the beaten enemies are removed: Initialize is what fills StageEnemies.
    for (const auto& s : _setup.stages)
        if (MapStage* stage = s.Get()) stage->Initialize(_currentStageNumber);
    // Beaten enemies are saved by their place in StageEnemies, so a save fits only while the
    // level's enemies are gathered in the same order on each play.
    _currentStage = FindStage(_currentStageNumber);
    // What an earlier play of this stage beat stays beaten: its drops were had then.
    if (MapStage* stage = _currentStage.Get())
        for (size_t i = 0; i < stage->StageEnemies().size(); ++i)
            if (data.IsEnemyBeaten(level, _currentStageNumber, static_cast<int>(i)))
                stage->RemoveBeatenEnemy(i);

    // Saved builds come back after the stages have set their buildings up.
    _buildings.clear();
    for (BuildingBase* building : gameObject()->GetComponentsInChildren<BuildingBase>())
        _buildings.emplace_back(building);
    for (const auto& b : _buildings)
        if (BuildingBase* building = b.Get()) building->Initialize();

    // Closed regions hide their hubs; bought ones stand open again.
    for (Region* region : gameObject()->GetComponentsInChildren<Region>())
        region->Initialize();

    _spots.clear();
    // The front line is handed only the spots that move with it; _spots keeps them all for the
    // check in Update.
    std::vector<UnitSpot*> moving;
    for (UnitSpot* spot : gameObject()->GetComponentsInChildren<UnitSpot>()) {
        _spots.emplace_back(spot);
        if (spot->MoveWithFrontLine()) moving.push_back(spot);
    }
    if (PlayerFrontLine* line = _setup.playerFrontLine.Get()) {
        line->Initialize(moving);
        line->SetPosition(GetStagePosition(_currentStageNumber), true);
    }
    // The spots' points are final only now: the units walk from where the next one will stand. A unit
    // sent before the level has its navmesh would never get a path, so the navmesh is made first.
    if (!_setup.startConditions.empty()) Pathfinder::Get().Scan();
    for (const LevelStartCondition& condition : _setup.startConditions)
        StartSpotCondition(condition);
}

// Sends new units to the spot, up to the room it has for that kind: 10 asked for with room for 6
// gives 6. Used for the start of the level, for reinforcement and for refilling an empty spot.
void RegionMap::StartSpotCondition(const LevelStartCondition& condition) {
    UnitSpot* spot = condition.Spot.Get();
    if (!spot) return;
    const int count = std::min(condition.UnitsCount, spot->CanReceiveUnitsCount(condition.UnitType));
    for (int i = 0; i < count; ++i) {
        Unit* unit = UnitTemplates::MakePlayerUnit(condition.UnitType);
        if (!unit) return;  // a kind without a template yet: logged there
        // Asked anew for each unit and before the spot receives it, since the point depends on who
        // is already there.
        unit->transform().SetPosition(spot->GetLastPosition());
        spot->ReceiveUnit(unit, 0.0f);
    }
}

// Tops each spot up to its starting squad. If 5 warriors are asked for and 3 are alive, 2 are
// sent; units of another kind do not count towards the 5, and a surplus is left alone.
void RegionMap::ReinforceSpots() {
    for (const LevelStartCondition& condition : _setup.startConditions) {
        UnitSpot* spot = condition.Spot.Get();
        if (!spot) continue;
        int present = 0;
        for (const auto& u : spot->CurrentUnits())
            present += u && u->GetUnitType() == condition.UnitType ? 1 : 0;
        // Works on a copy, because the condition in _setup must keep its full count for later
        // stages and refills.
        LevelStartCondition missing = condition;
        missing.UnitsCount = condition.UnitsCount - present;
        if (missing.UnitsCount > 0) StartSpotCondition(missing);
    }
}

void RegionMap::RecordBeatenEnemies() {
    MapStage* stage = _currentStage.Get();
    // A map on its way out (a restart, the next level) is no longer the level's record.
    GameManager* game = GameManager::Instance();
    if (!stage || !game || !game->LevelInitialized()) return;
    PlayerData& data = PlayerData::Instance();
    for (size_t i = 0; i < stage->StageEnemies().size(); ++i) {
        const int index = static_cast<int>(i);
        // Update calls this again and again, so the second test keeps an enemy already on record
        // from being written anew.
        if (stage->IsEnemyBeaten(i) && !data.IsEnemyBeaten(data.LevelNumber, _currentStageNumber, index))
            data.EnemyBeaten(data.LevelNumber, _currentStageNumber, index);
    }
}

void RegionMap::Update() {
    if (!_levelCompleted) RecordBeatenEnemies();
    // A squad lost to the last fighter would leave a stage that nobody can win, so a spot that has stood
    // empty since the last check gets its starting squad again.
    if (_levelCompleted || _setup.startConditions.empty() || Time::GameTime() < _nextEmptySpotCheck) return;
    // A spot is refilled when two checks in a row find it empty. One that empties just after a
    // check waits nearly 8 seconds of game time, one that empties just before a check about 4.
    // Only the moments of the checks count, not what happened between them.
    _nextEmptySpotCheck = Time::GameTime() + 4.0f;
    // Kept as Refs because the list lives on until the next check, and a spot can be destroyed
    // before then.
    std::vector<Ref<UnitSpot>> empty;
    for (const auto& s : _spots)
        if (UnitSpot* spot = s.Get(); spot && spot->MembersCount() == 0) empty.push_back(s);
    for (const auto& s : empty)
        if (std::find(_emptySpots.begin(), _emptySpots.end(), s) != _emptySpots.end())
            for (const LevelStartCondition& condition : _setup.startConditions)
                if (condition.Spot == s) StartSpotCondition(condition);
    // A spot refilled just now stays listed, so if it is empty again at the next check it is
    // refilled then, without a second wait.
    _emptySpots = std::move(empty);
}

// Falls back to the first stage for an unknown number and to the origin when there is no stage
// line. The current stage's line has been hidden by UpdateBorder, but its transform still gives
// the place.
glm::vec3 RegionMap::GetStagePosition(int stageNumber) const {
    MapStage* stage = FindStage(stageNumber);
    if (!stage && !_setup.stages.empty()) stage = _setup.stages.front().Get();
    if (!stage || !stage->StageLine()) return glm::vec3(0.0f);
    return stage->StageLine()->transform().Position();
}

// Without a current stage the answer is false, so a map with no stages does not count as won.
bool RegionMap::IsCurrentStageCompleted() const {
    MapStage* stage = _currentStage.Get();
    return stage && stage->IsStageCompleted();
}

void RegionMap::ChangeToNextStage() {
    // Looks for exactly the next number, so a gap ends the level: with stages 1, 2 and 4,
    // finishing 2 is the win.
    MapStage* next = FindStage(_currentStageNumber + 1);
    if (MapStage* current = _currentStage.Get()) current->CompleteStage(false);
    if (!next) {
        // Raised before the events go out; from here on Update neither records nor refills. The
        // current stage stays the last one, and the saved stage number is left as it is.
        _levelCompleted = true;
        EventBus::Global().Execute(InGameEvents::LevelCompleted);
        EventBus::Global().Execute(InGameEvents::ClearResourcesAfterLevelCompletion);
        return;
    }
    // Number and pointer must change as a pair: RecordBeatenEnemies takes the enemies from one and
    // files them under the other.
    _currentStageNumber = next->StageNumber();
    _currentStage = next;
    next->UpdateBorder(_currentStageNumber);
    if (PlayerFrontLine* line = _setup.playerFrontLine.Get())
        line->SetPosition(GetStagePosition(_currentStageNumber), false);
    ReinforceSpots();
    PlayerData& data = PlayerData::Instance();
    data.ChangeCurrentStage(data.LevelNumber, _currentStageNumber);
}

// Lists each resource id, coins left out, that something on the map costs, rewards or yields, in
// ascending order without repeats. It looks at the map as it stands at the call, so objects
// already gone add nothing.
std::vector<int> RegionMap::ResourcesUsed() const {
    std::vector<int> ids;
    const auto add = [&ids](const std::vector<ResourceCost>& costs) {
        for (const ResourceCost& c : costs)
            if (c.ResourceId != ResourcesManager::CoinId) ids.push_back(c.ResourceId);
    };
    GameObject* root = gameObject();
    for (BuildingBase* b : root->GetComponentsInChildren<BuildingBase>(true))
        add(b->GetCost());
    for (UnitSpot* s : root->GetComponentsInChildren<UnitSpot>(true))
        add(s->GetCurrentCost());
    for (Region* r : root->GetComponentsInChildren<Region>(true))
        add(r->Cost());
    for (ResourceBox* b : root->GetComponentsInChildren<ResourceBox>(true))
        add(b->Reward());
    for (ArrowTower* t : root->GetComponentsInChildren<ArrowTower>(true))
        add(t->Reward());
    for (ResourcePack* p : root->GetComponentsInChildren<ResourcePack>(true))
        add(p->Rewards());
    // A hub has one resource id and no cost list; the amount 1 only gives it the form `add` takes,
    // which ignores amounts.
    for (ResourceHub* h : root->GetComponentsInChildren<ResourceHub>(true))
        add({{h->ResourceId(), 1}});
    // std::unique drops only neighbouring repeats, so the ids are sorted first: 3, 1, 3 becomes 1,
    // 3.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Stages weigh the same and are taken to be numbered from 1. With 4 stages, the third current and
// half beaten, the result is 2/4 + 0.5/4 = 0.625.
float RegionMap::GetCurrentProgress() const {
    const int stages = StagesCount();
    if (stages == 0) return 0.0f;
    const float s = static_cast<float>(stages);
    const MapStage* stage = _currentStage.Get();
    const float within = stage ? stage->GetStageProgress() : 0.0f;
    return static_cast<float>(_currentStageNumber - 1) / s + within / s;
}

// Entries may refer to destroyed objects, so a caller has to check each one before using it.
std::vector<Ref<IFightingObject>> RegionMap::GetGroupOfEnemies() const {
    std::vector<Ref<IFightingObject>> out;
    if (MapStage* stage = _currentStage.Get())
        for (const auto& e : stage->StageEnemies())
            if (e.RawToken()) out.push_back(e);  // a destroyed object stays listed, as it was gathered
    return out;
}

// Compares by identity against the living enemy objects of the current stage; units of other
// stages give false.
bool RegionMap::IsEnemyInCurrentStage(const IFightingUnit* fightingUnit) const {
    MapStage* stage = _currentStage.Get();
    if (!stage || !fightingUnit) return false;
    for (const auto& e : stage->StageEnemies()) {
        IFightingObject* enemy = e.Get();
        if (!enemy) continue;
        for (const auto& unit : enemy->GetFightingUnits())
            if (unit.Get() == fightingUnit) return true;
    }
    return false;
}

// Lays the stages end to end, from the front line or, without one, from the origin. Each takes the
// point the previous one returned, so the order of _setup.stages decides the layout: heights 10
// and 8 from z 0 put the meshes at z 10 and z 18.
void RegionMap::FixVisualSize() {
    glm::vec3 last =
        _setup.playerFrontLine ? _setup.playerFrontLine->transform().Position() : glm::vec3(0.0f);
    for (const auto& s : _setup.stages)
        if (MapStage* stage = s.Get()) last = stage->FixVisualSize(last);
}

}  // namespace fl
