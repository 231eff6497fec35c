/*
 * Lets the warrior's level update run first, then sets the agent's top speed for that level if
 * there is an agent.
 */
#include "game/units/ArmoredKnightUnit.h"

#include "engine/nav/NavAgent.h"
#include "game/core/balance/BalanceManager.h"

namespace fl {

void ArmoredKnightUnit::OnLevelUpdatedInternal(int level) {
    WarriorUnit::OnLevelUpdatedInternal(level);
    if (NavAgent* agent = Agent())
        agent->SetMaxSpeed(BalanceManager::Instance()->GetSpeed(GetUnitType(), level));
}

}  // namespace fl
