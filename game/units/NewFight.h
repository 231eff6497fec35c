#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/contracts/IFightingObject.h"

namespace fl {

class BattleLabelAnimationUi;
struct PlayerUnitsGroup;

// Player squads matched against enemy groups. Opponents are handed out only once contact was made.
struct NewFight {
    std::vector<std::shared_ptr<PlayerUnitsGroup>> PlayerGroups;  // no duplicates
    std::vector<Ref<IFightingObject>> EnemyGroups;                // no duplicates
    bool WasContact = false;
    Ref<BattleLabelAnimationUi> Marker;  // shown over the enemies once the fight is engaged

    // The mean position of the live members of its enemy groups; `fallback` when none lives.
    glm::vec3 EnemiesCentre(const glm::vec3& fallback) const;

    bool HasPlayerMember(const IFightingUnit* unit) const;
    bool HasEnemyMember(const IFightingUnit* unit) const;
};

}  // namespace fl
