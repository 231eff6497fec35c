#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "ground": the map's extent. Built as grass over a walkable body, on an island of shore and water
// that reaches past any view the camera can take.
class GroundLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
