#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "buildings": sites of the player's base (or buildings standing from the start), each tied to the
// front line's spot its units go to. Read after the front line, whose spots they name.
class BuildingsLevelKind {
  public:
    static constexpr int kMaxBuildingLevel = 3;  // the building cost table's levels

    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
