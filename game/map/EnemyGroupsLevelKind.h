#pragma once
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "game/content/LevelObjectKind.h"

namespace fl {

// A stage's "enemyGroups": fighters by kind and count laid out around a point, or each where it stands.
class EnemyGroupsLevelKind {
  public:
    static constexpr int kMaxFightersPerGroup = 40;
    // Neighbouring fighters of a laid-out group stand this far apart: more than two bodies' width.
    static constexpr float kGroupSpacing = 1.0f;

    static void Read(const JsonReader& stage, StageData& data, LevelReadContext& context);
    static void Build(const StageData& stage, GameObject* stageObject);
    // Where a group's fighters stand: placed fighters as written; counted ones in a block centred on the
    // group, rows of up to four, the first row the southernmost (facing the player) and archers behind.
    static std::vector<std::pair<UnitType, glm::vec3>> GroupFighters(const EnemyGroupData& group);
};

}  // namespace fl
