#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "tutorial": the steps' markers, in the order the tutorial takes them (read last: a step may point at
// anything the level holds).
class TutorialLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
