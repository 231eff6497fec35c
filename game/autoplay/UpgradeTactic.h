#pragma once
#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

// Unit upgrades when the coins cover one: opens the panel from the HUD, buys the cheapest upgrade the
// panel offers (one at a time, as long as the coins last) and closes it again.
class UpgradeTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;
};

}  // namespace fl
