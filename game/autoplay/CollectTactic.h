#pragma once
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

class Resource;

// Taps what lies on the ground to collect: the level's resource packs and the pieces enemies, towers and
// boxes drop. Pieces out of view are brought in with a pan.
class CollectTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;

  private:
    bool Resting(const Resource* piece, double now) const;
    void Rest(Resource* piece, double until);

    // Pieces just tapped (the tap is being answered) or out of reach, until a game time.
    std::vector<std::pair<Ref<Resource>, double>> resting_;
};

}  // namespace fl
