#pragma once
#include <glm/glm.hpp>

namespace fl {

// One attack slot around a fighter: where an attacker stands, and whether one has reserved it.
struct FreeUnitPlace {
    glm::vec3 Offset{0.0f};  // world-space offset from the fighter's position
    bool Busy = false;
};

}  // namespace fl
