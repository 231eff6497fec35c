#include "game/environments/UnitSpot.h"

#include <algorithm>
#include <glm/gtx/norm.hpp>

#include "engine/events/EventBus.h"
#include "game/core/InGameEvents.h"
#include "game/units/UnitManager.h"

namespace fl {

namespace {

bool AtHome(UnitStatus s) {
    return s == UnitStatus::ReadyForMove || s == UnitStatus::MovingToPlace;
}

bool Contains(const std::vector<UnitType>& types, UnitType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

void UnitSpot::OnEnable() {
    auto& bus = EventBus::Global();
    bus.Register(InGameEvents::BuildingBuilt, this, &UnitSpot::OnBuildingBuilt);
    bus.Register(InGameEvents::EnemyDead, this, &UnitSpot::OnEnemyDeath);
    UpdatePlaces(false);
}

void UnitSpot::OnDisable() {
    auto& bus = EventBus::Global();
    bus.Unregister(InGameEvents::BuildingBuilt, this, &UnitSpot::OnBuildingBuilt);
    bus.Unregister(InGameEvents::EnemyDead, this, &UnitSpot::OnEnemyDeath);
}

void UnitSpot::RegisterBuiltBuilding(GameObject* building) {
    Ref<GameObject> ref = building;
    if (std::find(_builtBuildings.begin(), _builtBuildings.end(), ref) == _builtBuildings.end())
        _builtBuildings.push_back(ref);
    UpdatePlaces(false);
}

int UnitSpot::BuiltBuildingsCount() const {
    return static_cast<int>(std::count_if(_builtBuildings.begin(), _builtBuildings.end(),
                                          [](const Ref<GameObject>& b) { return static_cast<bool>(b); }));
}

int UnitSpot::Capacity() const {
    const UnitsPlace* places = gameObject()->GetComponent<UnitsPlace>();
    return places ? places->GetPlacesCount() : 2;
}

void UnitSpot::UpdatePlaces(bool force) {
    const int built = BuiltBuildingsCount();
    int places = 4;
    for (const SpotUpgrade& row : _spotUpgrades)
        if (row.BuildingsCount == built) {
            places = row.PlacesCount;
            break;
        }
    if (UnitsPlace* layout = Places(); layout && (places != Capacity() || force)) layout->SetPlace(places);
    EventBus::Global().Execute(InGameEvents::OnSpotPlacesUpdated);
    RefreshCount();
}

void UnitSpot::RefreshCount() {
    if (UnitsPlace* layout = Places()) layout->SetCurrentUnitsCount(MembersCount());
}

float UnitSpot::GetWidth() const {
    const UnitsPlace* places = gameObject()->GetComponent<UnitsPlace>();
    return places ? places->GetCanvasWidth() : 0.0f;
}

glm::vec3 UnitSpot::CalcPosition(int index) const {
    const UnitsPlace* places = gameObject()->GetComponent<UnitsPlace>();
    const UnitsPlace::Place* place = places ? places->CurrentPlace() : nullptr;
    if (!place || index < 0 || index >= static_cast<int>(place->Points.size())) return transform().Position();
    GameObject* point = place->Points[static_cast<size_t>(index)].Get();
    return point ? point->transform().Position() : transform().Position();
}

glm::vec3 UnitSpot::CalcForwardVectorForPosition(int index) const {
    const UnitsPlace* places = gameObject()->GetComponent<UnitsPlace>();
    const UnitsPlace::Place* place = places ? places->CurrentPlace() : nullptr;
    if (!place || index < 0 || index >= static_cast<int>(place->Points.size())) return transform().Forward();
    GameObject* point = place->Points[static_cast<size_t>(index)].Get();
    return point ? point->transform().Forward() : transform().Forward();
}

glm::vec3 UnitSpot::GetLastPosition() const {
    const int members = MembersCount();
    return CalcPosition(members >= Capacity() ? members - 1 : members);
}

int UnitSpot::IndexOf(const Unit* unit) const {
    if (!unit) return -1;
    for (size_t i = 0; i < _currentUnits.size(); ++i)
        if (_currentUnits[i].Get() == unit) return static_cast<int>(i);
    return -1;
}

int UnitSpot::CanReceiveUnitsCount(UnitType unitType) const {
    if (!_unitsTypes.empty() && !Contains(_unitsTypes, unitType)) return 0;
    for (const auto& u : _currentUnits)
        if (Unit* unit = u.Get(); unit && !AtHome(unit->Status())) return 0;
    return Capacity() - MembersCount();
}

void UnitSpot::ReceiveUnit(Unit* unit, float /*delay*/) {
    if (!unit) return;
    _currentUnits.emplace_back(unit);
    UnitManager* manager = UnitManager::Instance();
    manager->MoveGroupTo({Ref<Unit>(unit)}, CalcPosition(MembersCount() - 1), UnitStatus::MovingToPlace,
                         UnitStatus::ReadyForMove, nullptr);
    RealignUnits();
    RefreshCount();
    manager->CreatePlayerUnitsGroup(_currentUnits);
}

void UnitSpot::RealignUnits() {
    UnitManager* manager = UnitManager::Instance();
    for (size_t i = 0; i < _currentUnits.size(); ++i) {
        Unit* unit = _currentUnits[i].Get();
        if (!unit || !AtHome(unit->Status())) continue;
        const glm::vec3 target = CalcPosition(static_cast<int>(i));
        if (glm::distance(unit->transform().Position(), target) > 0.01f)
            manager->MoveGroupTo({_currentUnits[i]}, target, UnitStatus::MovingToPlace,
                                 UnitStatus::ReadyForMove, nullptr);
    }
}

bool UnitSpot::HasFreePlace() const {
    return MembersCount() < Capacity();
}

bool UnitSpot::Fighting() const {
    return std::any_of(_currentUnits.begin(), _currentUnits.end(), [](const Ref<Unit>& u) {
        return u && (u->Status() == UnitStatus::MovingToFight || u->Status() == UnitStatus::Fighting);
    });
}

bool UnitSpot::Loading() const {
    return std::any_of(_currentUnits.begin(), _currentUnits.end(),
                       [](const Ref<Unit>& u) { return u && u->Status() == UnitStatus::MovingToPlace; });
}

bool UnitSpot::HasAnyFreeUnit() const {
    return std::any_of(_currentUnits.begin(), _currentUnits.end(),
                       [](const Ref<Unit>& u) { return u && AtHome(u->Status()); });
}

int UnitSpot::CanMoveUnitsCount(const std::vector<UnitType>& unitTypeExclude) const {
    return static_cast<int>(
        std::count_if(_currentUnits.begin(), _currentUnits.end(), [&](const Ref<Unit>& u) {
            return u && u->Status() == UnitStatus::ReadyForMove &&
                   !Contains(unitTypeExclude, u->GetUnitType());
        }));
}

std::vector<Ref<Unit>> UnitSpot::RemoveUnits(const std::vector<UnitType>& unitTypeExclude, int count) {
    std::vector<Ref<Unit>> out;
    for (const auto& u : _currentUnits) {
        if (static_cast<int>(out.size()) >= count) break;
        if (u && u->Status() == UnitStatus::ReadyForMove && !Contains(unitTypeExclude, u->GetUnitType()))
            out.push_back(u);
    }
    RefreshCount();
    return out;
}

bool UnitSpot::GetUnitPlace(const Ref<Unit>& unit, glm::vec3& place) const {
    const int index = IndexOf(unit.Get());
    if (index < 0) {
        place = glm::vec3(0.0f);
        return false;
    }
    place = CalcPosition(index);
    return true;
}

void UnitSpot::OnBuildingBuilt(BuildingBase* /*building*/, bool /*force*/) {
    // Production quotas join with the producer buildings; the capacity already follows them.
    UpdatePlaces(false);
}

void UnitSpot::OnEnemyDeath(Unit* unit) {
    const int index = IndexOf(unit);
    if (index < 0) return;
    _currentUnits.erase(_currentUnits.begin() + index);
    RealignUnits();
    UpdatePlaces(false);
}

}  // namespace fl
