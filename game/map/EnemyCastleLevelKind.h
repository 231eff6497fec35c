#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "castle": the enemy's castle in the last band, its gate towards the player.
class EnemyCastleLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
