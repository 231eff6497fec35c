#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "camera": where the camera looks at the player's base and where it flies when the level is won.
class CameraLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
