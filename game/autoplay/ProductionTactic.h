#pragma once
#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

// Buys a spot's production on its panel when the price is covered, unless a building is nearly paid for
// (a building does more for the army than a refill).
class ProductionTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;
};

}  // namespace fl
