#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/environments/UnitsPlace.h"

namespace fl {

// The home of one player squad on the map. This part of it keeps the capacity and point layout
// (driven by the spot's capacity table) and the width the front line spaces spots by; members,
// production and purchase join when the fighters do.
// Raises OnSpotPlacesUpdated.
class UnitSpot : public Component {
  public:
    struct SpotUpgrade {
        int BuildingsCount = 0;
        int PlacesCount = 0;
    };

    void Configure(bool moveWithFrontLine, std::vector<SpotUpgrade> upgrades, GameObject* snappingPoint) {
        _moveWithFrontLine = moveWithFrontLine;
        _spotUpgrades = std::move(upgrades);
        _snappingPoint = snappingPoint;
    }

    bool MoveWithFrontLine() const { return _moveWithFrontLine; }
    GameObject* SnappingPoint() const { return _snappingPoint.Get(); }
    UnitsPlace* Places() { return GetComponent<UnitsPlace>(); }

    void Initialize() { UpdatePlaces(true); }
    void UpdatePlaces(bool force);
    int Capacity() const;
    float GetWidth() const;
    glm::vec3 CalcPosition(int index) const;

  protected:
    void Awake() override { UpdatePlaces(true); }

    // Producer buildings of this spot report here once built; the capacity follows their number.
    void RegisterBuiltBuilding(GameObject* building);
    int BuiltBuildingsCount() const;

  private:
    bool _moveWithFrontLine = true;
    std::vector<Ref<GameObject>> _builtBuildings;
    Ref<GameObject> _snappingPoint;
    std::vector<SpotUpgrade> _spotUpgrades;
};

}  // namespace fl
