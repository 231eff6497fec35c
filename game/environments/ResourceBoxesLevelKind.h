#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// A stage's "boxes": crates that break under attack and throw out their reward.
class ResourceBoxesLevelKind {
  public:
    // What a squad can break in a stage's time: a few of the toughest towers of the tables (147 at
    // their top row); far more is a stage nobody wins.
    static constexpr int kMaxHealth = 1000;

    static void Read(const JsonReader& stage, StageData& data, LevelReadContext& context);
    static void Build(const StageData& stage, GameObject* stageObject);
};

}  // namespace fl
