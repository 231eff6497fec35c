#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/content/LevelData.h"
#include "game/core/contracts/ResourceCost.h"

namespace fl {

class GameObject;

// Small pieces the level object kinds build with.
class LevelPieces {
  public:
    // An empty object standing at a world position: a camera mark, a stage, a spot.
    static GameObject* Marker(const std::string& name, glm::vec3 position, GameObject* parent);
    // A flat-coloured box of the given size: ground paint, plates, lines, rocks.
    static GameObject* Slab(const std::string& name, glm::vec3 size, const glm::vec4& colour,
                            GameObject* parent);
    // A level file's rewards as the resources manager counts them.
    static std::vector<ResourceCost> Costs(const std::vector<RewardData>& rewards);
};

}  // namespace fl
