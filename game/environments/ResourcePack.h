#pragma once
#include <vector>

#include "game/core/ResourceCost.h"
#include "game/environments/Resource.h"

namespace fl {

// A pick-up placed in the level that grants a list of rewards at once, one pack per level: collecting
// it marks the level so that its packs are not placed again.
class ResourcePack : public Resource {
  public:
    const std::vector<ResourceCost>& Rewards() const { return _rewards; }
    void SetRewards(std::vector<ResourceCost> rewards) { _rewards = std::move(rewards); }

    void OnTap() override;

  protected:
    void OnEnable() override;

  private:
    std::vector<ResourceCost> _rewards;
};

}  // namespace fl
