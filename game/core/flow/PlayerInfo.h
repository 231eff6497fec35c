#pragma once
#include <glm/glm.hpp>
#include <string>

namespace fl {

// One player of the players list. Templates name entries of content/templates.json; the human player
// is id 1.
struct PlayerInfo {
    std::string Name;
    int Id = 0;
    glm::vec4 BorderMaterial{1.0f};  // colour of the territory border of tiles this player owns
    std::string WorkerUnitTemplate;
    std::string WarriorTemplate;
    std::string ArmoredKnightTemplate;
    std::string ArcherTemplate;
};

}  // namespace fl
