#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

class Unit;

// A place units can be sent from (a unit spot).
class IMoveFrom {
  public:
    virtual ~IMoveFrom() = default;

    // The place's anchor; command arrows start at its position.
    virtual Ref<GameObject> SnappingPoint() const = 0;
    // At least one member is ReadyForMove or MovingToPlace; only such a place can be selected.
    virtual bool HasAnyFreeUnit() const = 0;
    // Members that are ReadyForMove and whose type is not in unitTypeExclude.
    virtual int CanMoveUnitsCount(const std::vector<UnitType>& unitTypeExclude) const = 0;
    // The first `count` such members, in member order; they stay members and walk back afterwards.
    virtual std::vector<Ref<Unit>> RemoveUnits(const std::vector<UnitType>& unitTypeExclude, int count) = 0;
    // True and the unit's standing position when it is a member; false and the zero vector otherwise.
    virtual bool GetUnitPlace(const Ref<Unit>& unit, glm::vec3& place) const = 0;
};

}  // namespace fl
