#pragma once
#include <string>

#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

class AutoPlayer;
class BuildingBase;

// Buys the buildings the map offers as soon as the resources cover one: producers of fighters first
// (the army wins the level), then the worker home (more wood later), higher levels after lower ones.
class BuildTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;
    // Lower buys first.
    static int Rank(const BuildingBase& building);
    // An offered site the player is at least halfway to paying for: worth saving for.
    static bool SavingFor(AutoPlayer& player);
};

}  // namespace fl
