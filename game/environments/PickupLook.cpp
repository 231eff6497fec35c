#include "game/environments/PickupLook.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"

namespace fl {

void PickupLook::Configure(GameObject* look, GameObject* halo, float restHeight) {
    _look = look;
    _halo = halo;
    _restHeight = restHeight;
}

// After the throw's tweens have turned the piece this frame: the halo and the model are set in world
// terms, so the tumble does not tilt them.
void PickupLook::LateUpdate() {
    const glm::vec3 at = transform().Position();
    // The piece's turn about the vertical alone: the model keeps spinning with it, upright.
    const glm::vec3 forward = transform().Forward();
    const float yaw = std::atan2(forward.x, forward.z);
    if (GameObject* halo = _halo.Get()) {
        halo->transform().SetPosition(at);
        halo->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (GameObject* look = _look.Get()) {
        const float phase = Time::GameTime() * glm::two_pi<float>() / Period;
        const float lift = _restHeight + Height * (0.5f + 0.5f * std::sin(phase));
        look->transform().SetPosition(at + glm::vec3(0.0f, lift, 0.0f));
        look->transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

}  // namespace fl
