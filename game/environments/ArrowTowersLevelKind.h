#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// Arrow towers: a stage's "towers" fight for the enemy and throw out a reward when they fall; the
// level's "playerTowers" guard the player's base.
class ArrowTowersLevelKind {
  public:
    static constexpr float kMaxTowerRadius = 30.0f;

    static void ReadEnemy(const JsonReader& stage, StageData& data, LevelReadContext& context);
    static void BuildEnemy(const StageData& stage, GameObject* stageObject);
    static void ReadPlayer(const JsonReader& root, LevelReadContext& context);
    static void BuildPlayer(const LevelData& level, LevelBuildContext& context);
};

}  // namespace fl
