/*
 * Keeps the members of one spot and the buildings that feed it, and gives each member a place by
 * its index in the member list. The number of built buildings picks the layout and with it the
 * capacity, and the capacity decides how many units may come in and how much production is queued
 * on the buildings. Changes arrive from the event bus while the spot is enabled, from buildings
 * that register themselves, and from units handed over. After a change in membership the members
 * are walked to their places again and the shown count is refreshed.
 */
#include "game/environments/UnitSpot.h"

#include <algorithm>
#include <glm/gtx/norm.hpp>

#include "engine/events/EventBus.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/BuildingBase.h"
#include "game/units/UnitManager.h"

namespace fl {

namespace {

// A unit still walking to its place counts as home just like one standing there; any other status
// means it is away.
bool AtHome(UnitStatus s) {
    return s == UnitStatus::ReadyForMove || s == UnitStatus::MovingToPlace;
}

// An empty list contains nothing, so an empty list of accepted kinds takes no unit while an empty
// list of exclusions bars none.
bool Contains(const std::vector<UnitType>& types, UnitType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// The handlers are off while the spot is disabled, so the places are worked out again here in case
// the number of built buildings changed meanwhile.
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

// Registering twice must not add a second entry: it would count the building double in the places
// and in the shares of production. The order of registration matters too, since quotas are handed
// out along this list.
void UnitSpot::RegisterBuilding(BuildingBase* building) {
    if (!building) return;
    Ref<BuildingBase> ref = building;
    if (std::find(_buildings.begin(), _buildings.end(), ref) == _buildings.end()) _buildings.push_back(ref);
    UpdatePlaces(true);
}

int UnitSpot::BuiltBuildingsCount() const {
    return static_cast<int>(std::count_if(_buildings.begin(), _buildings.end(),
                                          [](const Ref<BuildingBase>& b) { return b && b->Built(); }));
}

int UnitSpot::Capacity() const {
    const UnitsPlace* places = gameObject()->GetComponent<UnitsPlace>();
    return places ? places->GetPlacesCount() : 2;
}

// The first upgrade row whose count equals the built buildings sets the places; with no such row
// there are 4. The layout is touched only when the number differs or `force` is set, but the event
// goes out on every call.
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

// Falls back to the spot's own position when there is no layout, the index is out of range or the
// point is gone, so callers need not check the index first.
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

// Where the next unit would stand, or the last member's place when the spot is full: with 4
// places, both 3 and 4 members give index 3.
glm::vec3 UnitSpot::GetLastPosition() const {
    const int members = MembersCount();
    return CalcPosition(members >= Capacity() ? members - 1 : members);
}

// Null is turned away first because a member reference that has gone empty also reads as null and
// would match it.
int UnitSpot::IndexOf(const Unit* unit) const {
    if (!unit) return -1;
    for (size_t i = 0; i < _currentUnits.size(); ++i)
        if (_currentUnits[i].Get() == unit) return static_cast<int>(i);
    return -1;
}

// One member away from home closes the whole spot to newcomers. The answer can be negative, 6
// members on 4 places giving -2, so callers must test for more than zero.
int UnitSpot::CanReceiveUnitsCount(UnitType unitType) const {
    if (!Contains(_unitsTypes, unitType)) return 0;  // a spot that lists no kinds takes none
    for (const auto& u : _currentUnits)
        if (Unit* unit = u.Get(); unit && !AtHome(unit->Status())) return 0;
    return Capacity() - MembersCount();
}

// The unit joins the list before its place is asked for, because the place follows from its index
// as the newest member.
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
        // Members that are away are not called back, yet their index still counts, so their places
        // stay reserved.
        if (!unit || !AtHome(unit->Status())) continue;
        const glm::vec3 target = CalcPosition(static_cast<int>(i));
        // Members already standing on their place get no new move order.
        if (glm::distance(unit->transform().Position(), target) > 0.01f)
            manager->MoveGroupTo({_currentUnits[i]}, target, UnitStatus::MovingToPlace,
                                 UnitStatus::ReadyForMove, nullptr);
    }
}

// Takes no account of the unit's kind, and lets absent members block the spot only when the flag
// asks for it, unlike CanReceiveUnitsCount.
bool UnitSpot::HasFreePlace() const {
    if (MembersCount() >= Capacity()) return false;
    if (!_canGenerateWhenAllUnitsAreFree || _currentUnits.empty()) return true;
    return std::all_of(_currentUnits.begin(), _currentUnits.end(),
                       [](const Ref<Unit>& u) { return !u || AtHome(u->Status()); });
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

// Stricter than HasAnyFreeUnit: units still walking to their place are not counted.
int UnitSpot::CanMoveUnitsCount(const std::vector<UnitType>& unitTypeExclude) const {
    return static_cast<int>(
        std::count_if(_currentUnits.begin(), _currentUnits.end(), [&](const Ref<Unit>& u) {
            return u && u->Status() == UnitStatus::ReadyForMove &&
                   !Contains(unitTypeExclude, u->GetUnitType());
        }));
}

// Picks ready members in list order, and returns fewer than `count` when not enough qualify. The
// picked units stay in the member list and keep their index.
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

// On failure `place` is set to the origin, so the result must be checked before using it.
bool UnitSpot::GetUnitPlace(const Ref<Unit>& unit, glm::vec3& place) const {
    const int index = IndexOf(unit.Get());
    if (index < 0) {
        place = glm::vec3(0.0f);
        return false;
    }
    place = CalcPosition(index);
    return true;
}

// Runs for every building reported built, whether or not it belongs to this spot. The places come
// first because the quotas below are shares of the new capacity.
void UnitSpot::OnBuildingBuilt(BuildingBase* /*building*/, bool /*force*/) {
    UpdatePlaces(false);
    std::vector<BuildingBase*> built;
    for (const auto& b : _buildings)
        if (BuildingBase* building = b.Get(); building && building->Built()) built.push_back(building);
    if (_canBuyUnits) {
        int queued = 0;
        for (BuildingBase* b : built)
            queued += b->ProducingQueueLength;
        // With 4 places, 1 member and nothing queued, 3 are free, and the latest registered built
        // building without a quota gets all 3.
        const int free = Capacity() - MembersCount() - queued;
        // An empty selling spot gets a free first fill from its first building; after that only the
        // places neither members nor quotas hold are queued.
        if (queued <= 0 && _currentUnits.empty() && built.size() != 1) return;
        if (free < 1) return;
        for (auto it = built.rbegin(); it != built.rend(); ++it)
            if ((*it)->ProducingQueueLength == 0) {
                (*it)->ProducingQueueLength = free;
                break;
            }
        return;
    }
    if (built.empty()) return;
    // Whole division drops the remainder: 5 places over 2 buildings queue 2 on each.
    const int share = Capacity() / static_cast<int>(built.size());
    for (BuildingBase* b : built)
        b->ProducingQueueLength = share;
}

std::vector<ResourceCost> UnitSpot::GetCurrentCost() const {
    return BalanceManager::Instance()->GetUnitsCost(_unitName, BuiltBuildingsCount());
}

bool UnitSpot::TryToBuyUnits() {
    // A second purchase before the first is delivered would overwrite its queues: paid twice, made once.
    if (_busy || _productionBought) return false;
    std::vector<BuildingBase*> built;
    for (const auto& b : _buildings)
        if (BuildingBase* building = b.Get(); building && building->Built()) built.push_back(building);
    if (built.empty()) return false;  // nothing would take the quota: refuse before the price is taken
    const std::vector<ResourceCost> cost = GetCurrentCost();
    PlayerData& data = PlayerData::Instance();
    // All resources are checked before any is taken, so a refused purchase costs nothing.
    for (const ResourceCost& c : cost)
        if (data.GetResource(c.ResourceId) < c.Quantity) return false;
    for (const ResourceCost& c : cost)
        data.AddResource(c.ResourceId, -c.Quantity);
    data.Save(false);
    // The capacity is shared out in order; the last building that would be left less than a share
    // takes the rest, so 5 over 2 gives 2 and 3.
    int remaining = Capacity();
    const int share = remaining / static_cast<int>(built.size());
    for (BuildingBase* b : built) {
        // Traced for 5 over 2 with a share of 2: 5 - 2 = 3 is not below 2, so the first gets 2;
        // then 3 - 2 = 1 is, so the second gets the remaining 3.
        if (remaining - share < share) {
            b->ProducingQueueLength = remaining;
            remaining = 0;
        } else {
            b->ProducingQueueLength = share;
            remaining -= share;
        }
    }
    _productionBought = true;
    return true;
}

void UnitSpot::ChangeBusy(bool busy) {
    _busy = busy;
    if (UnitsPlace* layout = Places()) layout->SetBusy(busy);
    OnBusyChanged.Raise();
}

void UnitSpot::Update() {
    // The purchase lock lifts once no built building has a quota left. This stands before the
    // early return so that it works on both sorts of spot.
    if (_productionBought)
        _productionBought = std::any_of(_buildings.begin(), _buildings.end(), [](const Ref<BuildingBase>& b) {
            return b && b->Built() && b->ProducingQueueLength > 0;
        });
    if (!_canGenerateWhenAllUnitsAreFree) return;
    const bool busy = !_currentUnits.empty() ||
                      std::any_of(_buildings.begin(), _buildings.end(), [](const Ref<BuildingBase>& b) {
                          return b && b->ProducingQueueLength > 0;
                      });
    // Only a change is passed on, so listeners are not called every frame.
    if (busy != _busy) ChangeBusy(busy);
}

// The event also reports units that are not members here, and those are ignored. Erasing moves
// later members down one index, so when member 1 of 0 to 3 dies, 2 and 3 walk to places 1 and 2 if
// they are at home.
void UnitSpot::OnEnemyDeath(Unit* unit) {
    const int index = IndexOf(unit);
    if (index < 0) return;
    _currentUnits.erase(_currentUnits.begin() + index);
    RealignUnits();
    UpdatePlaces(false);
}

}  // namespace fl
