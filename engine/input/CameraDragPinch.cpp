#include "engine/input/CameraDragPinch.h"

#include <cmath>
#include <vector>

#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"

namespace fl {

glm::vec3 CameraDragPinch::ClampToBounds(glm::vec3 p) const {
    p.x = glm::clamp(p.x, xBounds_.x, xBounds_.y);
    p.z = glm::clamp(p.z, zBounds_.x, zBounds_.y);
    return p;
}

std::optional<glm::vec3> CameraDragPinch::GroundPoint(const Camera& camera, glm::vec2 screen) const {
    Ray ray = camera.ScreenPointToRay(screen);
    if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
    float distance = (groundHeight_ - ray.origin.y) / ray.direction.y;
    if (distance <= 0.0f || !std::isfinite(distance)) return std::nullopt;
    return ray.GetPoint(distance);
}

void CameraDragPinch::Zoom(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) return;
    Transform& t = transform();
    glm::vec3 p = t.Position();
    float height = p.y - groundHeight_;
    float wanted = glm::clamp(height * factor, heightLimits_.x, heightLimits_.y);
    glm::vec3 forward = t.Forward();
    if (forward.y < -0.05f) {
        p += forward * ((wanted - height) / forward.y);
    } else {
        p.y = groundHeight_ + wanted;  // looking level: a dolly would never change the height
    }
    t.SetPosition(ClampToBounds(p));
}

void CameraDragPinch::LateUpdate() {
    TouchInput* input = TouchInput::Current();
    Camera* camera = GetComponent<Camera>();
    if (!input || !camera) return;

    std::vector<const Touch*> fingers;
    for (const Touch& touch : input->Touches())
        if (touch.Live() && !touch.overUi) fingers.push_back(&touch);

    if (pinchEnabled_ && fingers.size() >= 2) {
        dragFinger_ = -1;
        float distance = glm::distance(fingers[0]->position, fingers[1]->position);
        bool same = pinchFingers_[0] == fingers[0]->fingerId && pinchFingers_[1] == fingers[1]->fingerId;
        if (same && pinchDistance_ > 1.0f && distance > 1.0f) Zoom(pinchDistance_ / distance);
        pinchFingers_[0] = fingers[0]->fingerId;
        pinchFingers_[1] = fingers[1]->fingerId;
        pinchDistance_ = distance;
        return;
    }
    pinchFingers_[0] = pinchFingers_[1] = -1;
    pinchDistance_ = 0.0f;

    if (pinchEnabled_ && input->WheelDelta() != 0.0f) Zoom(std::pow(1.0f - wheelStep_, input->WheelDelta()));

    if (!dragEnabled_ || fingers.size() != 1) {
        dragFinger_ = -1;
        return;
    }
    const Touch& finger = *fingers[0];
    std::optional<glm::vec3> ground = GroundPoint(*camera, finger.position);
    if (!ground) return;
    if (dragFinger_ != finger.fingerId) {
        dragFinger_ = finger.fingerId;
        grabPoint_ = *ground;
        return;
    }
    glm::vec3 p = transform().Position();
    p.x += grabPoint_.x - ground->x;
    p.z += grabPoint_.z - ground->z;
    transform().SetPosition(ClampToBounds(p));
}

}  // namespace fl
