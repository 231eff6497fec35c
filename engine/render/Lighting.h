#pragma once
#include <algorithm>
#include <glm/glm.hpp>

namespace fl {

// The scene's light: wrapped diffuse (light reaches a little past the terminator) over a sky/ground
// ambient. Soft, and the tops, sunny sides and shaded sides of a low-poly model stay distinct from a steep
// top-down view. The scene's vertex shader works out the same (GlRenderer); the world stream works it out
// on the CPU (WorldStream).
struct Lighting {
    glm::vec3 towardsLight{0.4f, 0.8f, -0.45f};
    glm::vec3 lightColor{0.85f};
    glm::vec3 skyAmbient{0.55f};
    glm::vec3 groundAmbient{0.35f};

    // What a surface with unit normal `n` multiplies its colour by; `towards` is towardsLight normalised.
    glm::vec3 Shade(const glm::vec3& n, const glm::vec3& towards) const {
        const float diffuse = std::clamp(glm::dot(n, towards) * 0.75f + 0.25f, 0.0f, 1.0f);
        return glm::mix(groundAmbient, skyAmbient, n.y * 0.5f + 0.5f) + lightColor * diffuse;
    }
};

}  // namespace fl
