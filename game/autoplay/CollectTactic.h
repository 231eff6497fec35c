#pragma once
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

class Resource;

// Taps what lies on the ground to collect: the level's resource packs and the pieces enemies, towers and
// boxes drop. Pieces out of view are brought in with a pan; a piece its taps do not take is left for a
// while.
class CollectTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;

    // Taps a piece may have that do not take it before it is left alone for a while.
    static constexpr int kTapsBeforeGivingUp = 3;
    static constexpr double kGivenUpFor = 30.0;

  private:
    bool Resting(const Resource* piece, double now) const;
    void Rest(Resource* piece, double until);

    // Pieces just tapped (the tap is being answered) or out of reach, until a game time.
    std::vector<std::pair<Ref<Resource>, double>> resting_;
    // Taps each piece had that did not take it: one under a button (the button takes the tap) is left
    // alone after a few, or the bot taps it for ever while the stage's enemies stand.
    std::vector<std::pair<Ref<Resource>, int>> taps_;
};

}  // namespace fl
