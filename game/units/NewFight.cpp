/*
 * Answers membership questions about a fight and finds the middle of its enemies. Squads are asked
 * through HasLiveMember, while enemy groups are walked member by member; empty references on
 * either side are passed over.
 */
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
    // Without this check a null unit would equal the empty reference of a member that is gone and
    // count as found.
    if (!unit) return false;
    for (const auto& g : EnemyGroups)
        if (IFightingObject* group = g.Get())
            for (const auto& member : group->GetFightingUnits())
                if (member.Get() == unit) return true;
    return false;
}

glm::vec3 NewFight::EnemiesCentre(const glm::vec3& fallback) const {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (const auto& g : EnemyGroups)
        if (IFightingObject* group = g.Get())
            for (const auto& member : group->GetFightingUnits())
                if (GameObject* go = member ? member->GetGameObject().Get() : nullptr) {
                    sum += go->transform().Position();
                    ++n;
                }
    return n ? sum / static_cast<float>(n) : fallback;
}

}  // namespace fl
