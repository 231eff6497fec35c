#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "frontLine": the player's line with its spots side by side, which moves forward as stages fall.
class FrontLineLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
