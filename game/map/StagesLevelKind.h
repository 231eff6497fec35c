#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "stages": the bands of enemy territory, numbered from the player's side, each with its line, its
// land and what stands in it (the table's stage kinds: boxes, enemy groups, towers).
class StagesLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
