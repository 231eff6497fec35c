/*
 * Hands a button press to the GameManager singleton and keeps no state.
 */
#include "game/ui/UnitUpgradesButtonUi.h"

#include "game/core/flow/GameManager.h"

namespace fl {

void UnitUpgradesButtonUi::OnUnitUpgradeButton() {
    GameManager::Instance()->ShowUnitUpgradesUi();
}

}  // namespace fl
