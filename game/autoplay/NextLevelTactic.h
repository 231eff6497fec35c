#pragma once
#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

// After a win, while the player plays on: the banner's button, as soon as it takes a tap.
class NextLevelTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;

  private:
    int taps_ = 0;
};

}  // namespace fl
