#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "stars": {"unitsLost": N, "seconds": S}: what the second and third stars ask for (S defaults to the
// level's designed time). "hint": {"text": "...", "at": [x, z]}: the line shown the first time the level
// opens, with a ring and a tapping finger on what it names. Both are built into one LevelGoals on the map.
class LevelGoalsLevelKind {
  public:
    static void ReadStars(const JsonReader& root, LevelReadContext& context);
    static void ReadHint(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
    static void BuildNothing(const LevelData&, LevelBuildContext&) {}
};

}  // namespace fl
