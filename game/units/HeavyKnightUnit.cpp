/*
 * Applies the warrior's level update, then looks up the speed for this unit type and level and
 * gives it to the agent, if present.
 */
#include "game/units/HeavyKnightUnit.h"

#include "engine/nav/NavAgent.h"
#include "game/core/balance/BalanceManager.h"

namespace fl {

void HeavyKnightUnit::OnLevelUpdatedInternal(int level) {
    WarriorUnit::OnLevelUpdatedInternal(level);
    if (NavAgent* agent = Agent())
        agent->SetMaxSpeed(BalanceManager::Instance()->GetSpeed(GetUnitType(), level));
}

}  // namespace fl
