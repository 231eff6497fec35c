#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/contracts/IFightingUnit.h"

namespace fl {

class SquadUi;

// One player squad: the fighters of a spot, in the order they joined, and its floating level label.
struct PlayerUnitsGroup {
    std::vector<Ref<IFightingUnit>> UnitsInGroup;
    Ref<SquadUi> SquadUiInstance;

    bool HasLiveMember(const IFightingUnit* unit) const;
    bool Empty() const;  // no live member
    // The mean position of the live members standing ready, else of all live members; `fallback` when
    // none lives.
    glm::vec3 GetUnitsCenterPosition(const glm::vec3& fallback) const;
};

}  // namespace fl
