#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// A stage's "boxes": crates that break under attack and throw out their reward.
class ResourceBoxesLevelKind {
  public:
    static constexpr int kMaxHealth = 1000000;

    static void Read(const JsonReader& stage, StageData& data, LevelReadContext& context);
    static void Build(const StageData& stage, GameObject* stageObject);
};

}  // namespace fl
