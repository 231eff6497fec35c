#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/IFightingObject.h"

namespace fl {

struct PlayerUnitsGroup;

// Player squads matched against enemy groups. Opponents are handed out only once contact was made.
struct NewFight {
    std::vector<std::shared_ptr<PlayerUnitsGroup>> PlayerGroups;  // no duplicates
    std::vector<Ref<IFightingObject>> EnemyGroups;                // no duplicates
    bool WasContact = false;

    bool HasPlayerMember(const IFightingUnit* unit) const;
    bool HasEnemyMember(const IFightingUnit* unit) const;
};

}  // namespace fl
