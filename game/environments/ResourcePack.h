#pragma once
#include <optional>
#include <vector>

#include "game/core/contracts/ResourceCost.h"
#include "game/environments/Resource.h"

namespace fl {

// A pick-up placed in the level that grants a list of rewards at once, one pack per level: collecting
// it marks the level it lies in (even when that happens after the win) so that its packs are not
// placed again.
// Raises ResourceCollected for each reward that counts.
class ResourcePack : public Resource {
  public:
    const std::vector<ResourceCost>& Rewards() const { return _rewards; }
    void SetRewards(std::vector<ResourceCost> rewards) { _rewards = std::move(rewards); }
    // The number of the level whose map holds it; the map sets it when it is initialised.
    void SetLevelNumber(int levelNumber) { _levelNumber = levelNumber; }

    void OnTap() override;

  protected:
    void OnEnable() override;

  private:
    std::vector<ResourceCost> _rewards;
    std::optional<int> _levelNumber;  // unset outside a map: the level being played
};

}  // namespace fl
