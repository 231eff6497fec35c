#include "game/units/NewFight.h"

#include <algorithm>

#include "game/units/PlayerUnitsGroup.h"

namespace fl {

bool NewFight::HasPlayerMember(const IFightingUnit* unit) const {
    return std::any_of(
        PlayerGroups.begin(), PlayerGroups.end(),
        [unit](const std::shared_ptr<PlayerUnitsGroup>& g) { return g && g->HasLiveMember(unit); });
}

bool NewFight::HasEnemyMember(const IFightingUnit* unit) const {
    if (!unit) return false;
    for (const auto& g : EnemyGroups)
        if (IFightingObject* group = g.Get())
            for (const auto& member : group->GetFightingUnits())
                if (member.Get() == unit) return true;
    return false;
}

}  // namespace fl
