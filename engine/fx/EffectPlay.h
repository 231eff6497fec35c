#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace fl {

class GameObject;

// What one play of an effect player hands to each of its steps. `owner` is valid during the call only.
struct EffectPlay {
    glm::vec3 position{0.0f};
    float intensity = 1.0f;
    GameObject* owner = nullptr;
    std::optional<glm::vec3> direction;  // objects a step spawns face along this when set
};

}  // namespace fl
