#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/Notification.h"
#include "game/core/contracts/IMoveFrom.h"
#include "game/core/contracts/ResourceCost.h"
#include "game/environments/UnitsPlace.h"

namespace fl {

class BuildingBase;
class Unit;

// The home of one player squad on the map: a layout of standing points whose number (the capacity)
// follows the spot's built buildings. Members stand at their points; a member sent away stays a member,
// keeps its point and walks back to it; it leaves the spot only by dying.
// Listens to BuildingBuilt and EnemyDead; raises OnSpotPlacesUpdated, and its own OnBusyChanged.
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

    // Production and its sale. The spot's producer buildings register here when they are created; the
    // capacity follows how many of them are built, and the spot hands them their production quotas.
    // `unitName` keys the spot's rows of the unit cost table.
    void ConfigureSale(std::string unitName, bool canBuyUnits, bool canGenerateWhenAllUnitsAreFree) {
        _unitName = std::move(unitName);
        _canBuyUnits = canBuyUnits;
        _canGenerateWhenAllUnitsAreFree = canGenerateWhenAllUnitsAreFree;
    }
    void RegisterBuilding(BuildingBase* building);
    const std::vector<Ref<BuildingBase>>& Buildings() const { return _buildings; }
    int BuiltBuildingsCount() const;
    const std::string& UnitName() const { return _unitName; }
    bool CanBuyUnits() const { return _canBuyUnits; }
    // The sale is offered only while some building of the spot stands to take the quota (a purchase
    // before that would take the price and queue nothing) and the spot is not busy (it would be refused).
    bool CanOfferPurchase() const { return _canBuyUnits && !_busy && BuiltBuildingsCount() > 0; }
    std::vector<ResourceCost> GetCurrentCost() const;
    // False when refused: busy, a bought production still coming, nothing built to queue on, or the price
    // cannot be paid (nothing taken).
    bool TryToBuyUnits();
    // A paid production is still being made: its buildings have units queued from the purchase.
    bool ProductionBought() const { return _productionBought; }
    // A spot that takes units only while all its members are home is busy while it holds members or has
    // units queued; its busy marker shows exactly then, and it refuses a purchase.
    bool Busy() const { return _busy; }
    void ChangeBusy(bool busy);
    Notification<> OnBusyChanged;

  protected:
    void Awake() override { UpdatePlaces(true); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    int IndexOf(const Unit* unit) const;
    void RefreshCount();

    bool _moveWithFrontLine = true;
    std::vector<Ref<BuildingBase>> _buildings;
    std::string _unitName;
    bool _canBuyUnits = true;
    bool _canGenerateWhenAllUnitsAreFree = false;
    bool _busy = false;
    bool _productionBought = false;
    Ref<GameObject> _snappingPoint;
    std::vector<SpotUpgrade> _spotUpgrades;
    std::vector<fl::UnitType> _unitsTypes;  // the kinds it takes; empty: none
    std::vector<Ref<Unit>> _currentUnits;
};

}  // namespace fl
