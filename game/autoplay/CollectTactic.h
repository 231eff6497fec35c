#pragma once
#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

// Taps what lies on the ground to collect: the level's resource packs and the pieces enemies, towers and
// boxes drop. Pieces out of view are brought in with a pan.
class CollectTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;
};

}  // namespace fl
