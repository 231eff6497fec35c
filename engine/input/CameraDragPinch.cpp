/*
 * Turns the frame's live touches and wheel movement into camera moves over a horizontal ground
 * plane. LateUpdate chooses between pinch, wheel and drag, and both Zoom and the drag pass their
 * new position through ClampToBounds before setting it. The finger ids, pinch distance and grab
 * point carry a gesture from one frame to the next, and are reset or replaced when the fingers
 * change.
 */
#include "engine/input/CameraDragPinch.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"

namespace fl {

void CameraDragPinch::SetGroundExtent(glm::vec2 x, glm::vec2 z) {
    if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(z.x) || !std::isfinite(z.y)) return;
    extentX_ = Ordered(x);
    extentZ_ = Ordered(z);
    hasExtent_ = true;
}

glm::vec3 CameraDragPinch::ClampToBounds(glm::vec3 p) const {
    p.x = glm::clamp(p.x, xBounds_.x, xBounds_.y);
    p.z = glm::clamp(p.z, zBounds_.x, zBounds_.y);
    // The map wins over the bounds: a view past the map's edge is never what the player wants.
    return hasExtent_ ? ClampToExtent(p) : p;
}

glm::vec3 CameraDragPinch::ClampToExtent(glm::vec3 p) const {
    const Camera* camera = GetComponent<Camera>();
    if (!camera) return p;
    const float height = p.y - groundHeight_;
    if (height <= 0.0f) return p;
    // Where the rays through the bottom corners and the middle of the screen meet the ground, relative
    // to the camera; the rays' directions do not depend on where the camera stands.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    // The top corners are left out, so the far part of the view may pass the map's edge.
    const glm::vec2 points[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.5f}};
    for (glm::vec2 viewport : points) {
        const glm::vec3 d = camera->ViewportPointToRay(viewport).direction;
        if (d.y > -1e-4f) return p;  // looking level or up: nothing on the ground to keep
        // Scales the ray until it has dropped by the camera's height: at height 10, direction (0,
        // -0.6, 0.8) lands about 13.3 ahead in z.
        const glm::vec2 offset = glm::vec2(d.x, d.z) * (height / -d.y);
        low = glm::min(low, offset);
        high = glm::max(high, offset);
    }
    auto fit = [](float value, float lo, float hi) {
        // When the view is wider than the map the limits cross, and their midpoint is used: extent
        // 0 to 10 with offsets -8 to 8 gives limits 8 and 2, so the camera sits at 5.
        return lo <= hi ? glm::clamp(value, lo, hi) : (lo + hi) * 0.5f;
    };
    p.x = fit(p.x, extentX_.x - low.x, extentX_.y - high.x);
    p.z = fit(p.z, extentZ_.x - low.y, extentZ_.y - high.y);
    return p;
}

std::optional<glm::vec3> CameraDragPinch::GroundPoint(const Camera& camera, glm::vec2 screen) const {
    Ray ray = camera.ScreenPointToRay(screen);
    // A nearly level ray would meet the ground extremely far away or not at all; a plane behind
    // the ray is rejected below.
    if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
    float distance = (groundHeight_ - ray.origin.y) / ray.direction.y;
    if (distance <= 0.0f || !std::isfinite(distance)) return std::nullopt;
    return ray.GetPoint(distance);
}

void CameraDragPinch::Zoom(float factor) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(factor > 0.0f) || !std::isfinite(factor)) return;
    Transform& t = transform();
    glm::vec3 p = t.Position();
    float height = p.y - groundHeight_;
    float wanted = glm::clamp(height * factor, heightLimits_.x, heightLimits_.y);
    glm::vec3 forward = t.Forward();
    if (forward.y < -0.05f) {
        // Dividing by forward.y turns a height change into a distance along the view: going from
        // 10 to 5 with forward.y at -0.5 moves 10 units forward.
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
        // Forgetting the drag finger makes the finger left after a pinch grab a fresh point, so
        // the camera does not jump.
        dragFinger_ = -1;
        float distance = glm::distance(fingers[0]->position, fingers[1]->position);
        bool same = pinchFingers_[0] == fingers[0]->fingerId && pinchFingers_[1] == fingers[1]->fingerId;
        // Only the same two fingers in the same order zoom; a new pair just records its distance.
        // Spreading from 100 to 200 pixels gives 0.5, which halves the height.
        if (same && pinchDistance_ > 1.0f && distance > 1.0f) Zoom(pinchDistance_ / distance);
        pinchFingers_[0] = fingers[0]->fingerId;
        pinchFingers_[1] = fingers[1]->fingerId;
        pinchDistance_ = distance;
        return;
    }
    pinchFingers_[0] = pinchFingers_[1] = -1;
    pinchDistance_ = 0.0f;

    // With a step of 0.1, two notches give 0.9 squared, or 0.81, and one notch back gives about
    // 1.11.
    if (pinchEnabled_ && input->WheelDelta() != 0.0f) Zoom(std::pow(1.0f - wheelStep_, input->WheelDelta()));

    if (!dragEnabled_ || fingers.size() != 1) {
        dragFinger_ = -1;
        return;
    }
    const Touch& finger = *fingers[0];
    std::optional<glm::vec3> ground = GroundPoint(*camera, finger.position);
    if (!ground) return;
    // A new finger only records the ground point it holds; movement starts on a later frame.
    if (dragFinger_ != finger.fingerId) {
        dragFinger_ = finger.fingerId;
        grabPoint_ = *ground;
        return;
    }
    glm::vec3 p = transform().Position();
    // Shifts the camera by the gap between the held point and the one now under the finger: held x
    // 5 and current x 7 move it by -2. The held point stays fixed for the whole drag, so clamping
    // at an edge does not lose it.
    p.x += grabPoint_.x - ground->x;
    p.z += grabPoint_.z - ground->z;
    transform().SetPosition(ClampToBounds(p));
}

}  // namespace fl
