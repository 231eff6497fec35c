#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

// Sends squads at the current stage's enemies: a spot goes once all its fighters stand at home and it
// is full, or has waited a few seconds for its producers, or with those at home when the others have
// not come back for a long while; it drags onto the enemy nearest to it.
class AttackTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;
    // Where a finger lets go to attack each live group of the current stage: its first live member's body.
    static std::vector<glm::vec3> EnemyAimPoints();

    // How long a squad at home that is not full waits for reinforcements.
    static constexpr float kWaitForFill = 4.0f;
    // How long fighters at home wait for the rest of their squad.
    static constexpr float kWaitForStragglers = 12.0f;

  private:
    std::map<std::string, float> readySince_;  // by spot: game time some of its fighters stood at home
    std::map<std::string, float> homeSince_;   // by spot: game time all of them did
};

}  // namespace fl
