#pragma once
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The HUD button that opens the upgrades panel.
class UnitUpgradesButtonUi : public UIViewWrapper {
  public:
    void OnUnitUpgradeButton();
};

}  // namespace fl
