#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace fl {

// A text to float up from a world position, addressed to the spawners listening on `channel`.
struct FloatingTextRequest {
    int channel = 0;
    std::string text;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float intensity = 1.0f;                         // scales the text's size
    std::optional<float> lifetime = std::nullopt;   // the spawner's default when unset
    std::optional<glm::vec4> color = std::nullopt;  // the spawner's default when unset
};

}  // namespace fl
