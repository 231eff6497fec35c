#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace fl {

// The level's goals beyond winning, on the map's object: what the second and third stars ask for, and
// the hint at what the level brings that is new. Raises and listens to no events.
class LevelGoals : public Component {
  public:
    int StarUnitsLost = 10;
    int StarSeconds = 300;
    std::string Hint;
    glm::vec3 HintAt{0.0f};
};

}  // namespace fl
