#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "hubs": groves and rock beds workers harvest, on the base or on a stage's land (read after the
// stages, whose numbers they name).
class ResourceHubsLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
