#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "regions": unlockable pieces of the base, each with its price and the hubs standing on it.
class RegionsLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
