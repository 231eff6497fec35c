/*
 * Points the object along the main camera's forward axis, once on enabling and then from
 * LateUpdate, leaving its pose alone while no camera is held.
 */
#include "game/base/RotateInCamera.h"

namespace fl {

void RotateInCamera::OnEnable() {
    _camera = Camera::Main();
    Face();
}

void RotateInCamera::LateUpdate() {
    Face();
}

void RotateInCamera::Face() {
    Camera* camera = _camera.Get();
    if (!camera) return;
    if (!_onlyY) {
        transform().SetForward(camera->transform().Forward());
        return;
    }
    glm::vec3 euler = transform().EulerAngles();
    euler.y = camera->transform().EulerAngles().y;
    transform().SetEulerAngles(euler);
}

}  // namespace fl
