#pragma once
#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

class AutoPlayer;
class Region;

// Buys a closed region by tapping its price label once the resources cover the price, when the region
// holds a grove or rock bed whose yield something on the map is priced in: a hub of a resource nothing
// here costs would spend the price (coins carry over) for nothing.
class RegionTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;
    // For sale now (closed, its label offered) and holding a hub that yields something the map asks for.
    static bool WorthBuying(AutoPlayer& player, const Region& region);
    static bool Affordable(const Region& region);
    // Whether a building site or a spot's production of the current map is priced in the resource.
    static bool InDemand(AutoPlayer& player, int resourceId);
};

}  // namespace fl
