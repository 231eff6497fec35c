#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "designedTime": the seconds a player should take to win the level, which the autoplayer's check
// holds the level to. Nothing in the scene shows it.
class DesignedTimeLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
