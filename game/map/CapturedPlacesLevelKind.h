#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// The level's "capturedPlaces": places of the player's side that a drag sends the kinds they take to.
class CapturedPlacesLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
