#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "decor": trees and rocks that make the map a place; each is an obstacle the navmesh cuts out.
class DecorLevelKind {
  public:
    static constexpr float kMaxDecorScale = 100.0f;

    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
