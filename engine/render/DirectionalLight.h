#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fl {

// The scene's sun: it shines along its transform's forward. The ambient is a sky/ground pair so that
// faces turned away from the sun still read. The first live light, in creation order, is the one used.
class DirectionalLight : public Component {
  public:
    DirectionalLight() { ListIn(Roster::Lights); }
    static DirectionalLight* Main();

    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 0.65f;
    glm::vec3 skyAmbient{0.44f, 0.47f, 0.52f};
    glm::vec3 groundAmbient{0.30f, 0.28f, 0.25f};

    glm::vec3 Direction() const { return transform().Forward(); }
};

}  // namespace fl
