#include "game/map/RegionMap.h"

#include <algorithm>

#include "engine/events/EventBus.h"
#include "game/core/InGameEvents.h"
#include "game/core/PlayerData.h"
#include "game/environments/ResourcePack.h"
#include "game/environments/UnitSpot.h"
#include "game/map/MapStage.h"
#include "game/map/PlayerFrontLine.h"

namespace fl {

MapStage* RegionMap::FindStage(int number) const {
    for (const auto& s : _setup.stages)
        if (MapStage* stage = s.Get(); stage && stage->StageNumber() == number) return stage;
    return nullptr;
}

void RegionMap::InitializeMap() {
    PlayerData& data = PlayerData::Instance();
    const int level = data.LevelNumber;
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
        stored = std::clamp(stored, lowest, highest);
        if (!FindStage(stored)) stored = lowest;
        data.ChangeCurrentStage(level, stored);
    }
    _currentStageNumber = stored;

    _resourcePacks.clear();
    for (ResourcePack* pack : gameObject()->GetComponentsInChildren<ResourcePack>())
        _resourcePacks.emplace_back(pack);
    if (data.GetLevelResourcePackInfo(level).ResourcePackGathered)
        for (auto& pack : _resourcePacks)
            if (ResourcePack* p = pack.Get()) GameObject::Destroy(p->gameObject());

    for (const auto& s : _setup.stages)
        if (MapStage* stage = s.Get()) stage->Initialize(_currentStageNumber);
    _currentStage = FindStage(_currentStageNumber);

    _spots.clear();
    std::vector<UnitSpot*> moving;
    for (UnitSpot* spot : gameObject()->GetComponentsInChildren<UnitSpot>()) {
        _spots.emplace_back(spot);
        if (spot->MoveWithFrontLine()) moving.push_back(spot);
    }
    if (PlayerFrontLine* line = _setup.playerFrontLine.Get()) {
        line->Initialize(moving);
        line->SetPosition(GetStagePosition(_currentStageNumber), true);
    }
}

glm::vec3 RegionMap::GetStagePosition(int stageNumber) const {
    MapStage* stage = FindStage(stageNumber);
    if (!stage && !_setup.stages.empty()) stage = _setup.stages.front().Get();
    if (!stage || !stage->StageLine()) return glm::vec3(0.0f);
    return stage->StageLine()->transform().Position();
}

bool RegionMap::IsCurrentStageCompleted() const {
    MapStage* stage = _currentStage.Get();
    return stage && stage->IsStageCompleted();
}

void RegionMap::ChangeToNextStage() {
    MapStage* next = FindStage(_currentStageNumber + 1);
    if (MapStage* current = _currentStage.Get()) current->CompleteStage(false);
    if (!next) {
        EventBus::Global().Execute(InGameEvents::LevelCompleted);
        EventBus::Global().Execute(InGameEvents::ClearResourcesAfterLevelCompletion);
        return;
    }
    _currentStageNumber = next->StageNumber();
    _currentStage = next;
    next->UpdateBorder(_currentStageNumber);
    if (PlayerFrontLine* line = _setup.playerFrontLine.Get())
        line->SetPosition(GetStagePosition(_currentStageNumber), false);
    PlayerData& data = PlayerData::Instance();
    data.ChangeCurrentStage(data.LevelNumber, _currentStageNumber);
}

float RegionMap::GetCurrentProgress() const {
    const int stages = StagesCount();
    if (stages == 0) return 0.0f;
    const float s = static_cast<float>(stages);
    const MapStage* stage = _currentStage.Get();
    const float within = stage ? stage->GetStageProgress() : 0.0f;
    return static_cast<float>(_currentStageNumber - 1) / s + within / s;
}

std::vector<Ref<IFightingObject>> RegionMap::GetGroupOfEnemies() const {
    std::vector<Ref<IFightingObject>> out;
    if (MapStage* stage = _currentStage.Get())
        for (const auto& e : stage->StageEnemies())
            if (e.RawToken()) out.push_back(e);  // a destroyed object stays listed, as it was gathered
    return out;
}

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

void RegionMap::FixVisualSize() {
    glm::vec3 last =
        _setup.playerFrontLine ? _setup.playerFrontLine->transform().Position() : glm::vec3(0.0f);
    for (const auto& s : _setup.stages)
        if (MapStage* stage = s.Get()) last = stage->FixVisualSize(last);
}

}  // namespace fl
