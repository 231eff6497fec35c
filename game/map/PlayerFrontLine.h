#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace fl {

class UnitSpot;

// The row of unit spots at the current stage's border; it slides forward when a stage falls.
// Listens to OnSpotPlacesUpdated.
class PlayerFrontLine : public Component {
  public:
    struct SpotPosition {
        Ref<UnitSpot> Spot;
    };

    void Configure(GameObject* unitSpotsCenter, float distanceBetweenSpots) {
        _unitSpotsCenter = unitSpotsCenter;
        _distanceBetweenSpots = distanceBetweenSpots;
    }

    void Initialize(const std::vector<UnitSpot*>& spots);
    void SetPosition(glm::vec3 position, bool force);
    void UpdateSpotPosition();
    const std::vector<SpotPosition>& Spots() const { return _spotPositions; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<GameObject> _unitSpotsCenter;
    float _distanceBetweenSpots = 0.6f;
    std::vector<SpotPosition> _spotPositions;
};

}  // namespace fl
