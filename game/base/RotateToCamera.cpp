#include "game/base/RotateToCamera.h"

#include <glm/gtx/norm.hpp>

namespace fl {

void RotateToCamera::Start() {
    _camera = Camera::Main();
}

void RotateToCamera::Update() {
    Camera* camera = _camera.Get();
    if (!camera) return;
    glm::vec3 direction = transform().Position() - camera->transform().Position();
    direction.y = 0;
    // Straight below the camera there is no horizontal direction to face.
    if (glm::length2(direction) < 1e-12f) return;
    transform().SetForward(glm::normalize(direction));
}

}  // namespace fl
