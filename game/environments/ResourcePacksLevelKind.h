#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "resourcePacks": bundles on the player's base that a tap opens.
class ResourcePacksLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
