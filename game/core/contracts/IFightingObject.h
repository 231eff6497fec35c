#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/contracts/IFightingUnit.h"

namespace fl {

// An enemy group as a whole; a tower or a box is a group of one (itself).
class IFightingObject {
  public:
    virtual ~IFightingObject() = default;

    virtual std::vector<Ref<IFightingUnit>> GetFightingUnits() = 0;         // a fresh list of the members
    virtual glm::vec3 GetPlaceForUnit(const Ref<IFightingUnit>& unit) = 0;  // the member's home place
    virtual int UnitsCountAtStart() const = 0;
    virtual void DestroyObject() = 0;
};

}  // namespace fl
