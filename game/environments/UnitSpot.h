#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IMoveFrom.h"
#include "game/environments/UnitsPlace.h"

namespace fl {

class BuildingBase;
class Unit;

// The home of one player squad on the map: a layout of standing points whose number (the capacity)
// follows the spot's built buildings. Members stand at their points; a member sent away stays a member,
// keeps its point and walks back to it; it leaves the spot only by dying.
// Listens to BuildingBuilt and EnemyDead; raises OnSpotPlacesUpdated.
class UnitSpot : public Component, public IMoveFrom {
  public:
    struct SpotUpgrade {
        int BuildingsCount = 0;
        int PlacesCount = 0;
    };

    void Configure(bool moveWithFrontLine, std::vector<SpotUpgrade> upgrades, GameObject* snappingPoint,
                   std::vector<fl::UnitType> unitsTypes = {}) {
        _moveWithFrontLine = moveWithFrontLine;
        _spotUpgrades = std::move(upgrades);
        _snappingPoint = snappingPoint;
        _unitsTypes = std::move(unitsTypes);
    }

    bool MoveWithFrontLine() const { return _moveWithFrontLine; }
    UnitsPlace* Places() { return GetComponent<UnitsPlace>(); }
    const std::vector<fl::UnitType>& UnitsTypes() const { return _unitsTypes; }

    void Initialize() { UpdatePlaces(true); }
    void UpdatePlaces(bool force);
    int Capacity() const;
    float GetWidth() const;
    glm::vec3 CalcPosition(int index) const;
    glm::vec3 CalcForwardVectorForPosition(int index) const;
    glm::vec3 GetLastPosition() const;

    // Members.
    int CanReceiveUnitsCount(fl::UnitType unitType) const;
    void ReceiveUnit(Unit* unit, float delay);
    void RealignUnits();
    bool HasFreePlace() const;
    bool Fighting() const;
    bool Loading() const;
    const std::vector<Ref<Unit>>& CurrentUnits() const { return _currentUnits; }
    int MembersCount() const { return static_cast<int>(_currentUnits.size()); }

    // IMoveFrom
    Ref<GameObject> SnappingPoint() const override { return _snappingPoint; }
    bool HasAnyFreeUnit() const override;
    int CanMoveUnitsCount(const std::vector<fl::UnitType>& unitTypeExclude) const override;
    std::vector<Ref<Unit>> RemoveUnits(const std::vector<fl::UnitType>& unitTypeExclude, int count) override;
    bool GetUnitPlace(const Ref<Unit>& unit, glm::vec3& place) const override;

    void OnBuildingBuilt(BuildingBase* building, bool force);
    void OnEnemyDeath(Unit* unit);

  protected:
    void Awake() override { UpdatePlaces(true); }
    void OnEnable() override;
    void OnDisable() override;

    // Producer buildings of this spot report here once built; the capacity follows their number.
    void RegisterBuiltBuilding(GameObject* building);
    int BuiltBuildingsCount() const;

  private:
    int IndexOf(const Unit* unit) const;
    void RefreshCount();

    bool _moveWithFrontLine = true;
    std::vector<Ref<GameObject>> _builtBuildings;
    Ref<GameObject> _snappingPoint;
    std::vector<SpotUpgrade> _spotUpgrades;
    std::vector<fl::UnitType> _unitsTypes;  // empty: every kind
    std::vector<Ref<Unit>> _currentUnits;
};

}  // namespace fl
