#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fl {

class Unit;

// A place units can be sent to (hubs, captured places, towers, boxes).
class IMoveTo {
  public:
    virtual ~IMoveTo() = default;

    virtual Ref<GameObject> SnappingPoint() const = 0;  // where sent units go
    // How many units the place can take now; places without a real limit answer 1000.
    virtual int CanReceiveUnitsCount() const = 0;
    virtual void ReceiveUnits(const std::vector<Ref<Unit>>& units,
                              const glm::vec3& originalSnappingPointPosition, float delay) = 0;
    // Called every frame a touch points at the place; a highlight hides in the first frame without a call.
    virtual void SetCanMoveVisual() = 0;
};

}  // namespace fl
