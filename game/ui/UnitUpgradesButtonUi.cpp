#include "game/ui/UnitUpgradesButtonUi.h"

#include "game/core/GameManager.h"

namespace fl {

void UnitUpgradesButtonUi::OnUnitUpgradeButton() {
    GameManager::Instance()->ShowUnitUpgradesUi();
}

}  // namespace fl
