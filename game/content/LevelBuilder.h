#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/content/LevelData.h"

namespace fl {

class Scene;
class GameObject;

// Turns a level file into the objects of its scene: ground, camera marks, the map with its stages
// (lines, territory, enemy groups, towers and boxes), the front line and its spots with their starting
// units, the player's towers, packs, the castle and decor.
class LevelBuilder {
  public:
    // The scene resolver: builds content/levels/<name>.json into `scene`; false (logged) when the file
    // cannot be read. Problems inside a readable file are logged and the level is built with defaults.
    static bool BuildScene(const std::string& name, Scene& scene);
    static GameObject* Build(const LevelData& level);

    // Neighbouring fighters of a laid-out group stand this far apart: more than two bodies' width.
    static constexpr float kGroupSpacing = 1.0f;
    // Where a group's fighters stand: placed fighters as written; counted ones in a block centred on the
    // group, rows of up to four, the first row the southernmost (facing the player) and archers behind.
    static std::vector<std::pair<UnitType, glm::vec3>> GroupFighters(const EnemyGroupData& group);
};

}  // namespace fl
