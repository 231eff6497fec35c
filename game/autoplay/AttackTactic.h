#pragma once
#include <map>
#include <string>

#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

// Sends squads at the current stage's enemies: a spot goes once all its fighters stand at home and it
// is full, or has waited a few seconds for its producers; it drags onto the enemy nearest to it.
class AttackTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;

    // How long a squad at home that is not full waits for reinforcements.
    static constexpr float kWaitForFill = 4.0f;

  private:
    std::map<std::string, float> readySince_;  // by spot: game time its whole squad stood at home
};

}  // namespace fl
