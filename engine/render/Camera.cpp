/*
 * Converts between world, viewport and screen positions and picks the main camera. Both directions
 * share EffectiveFieldOfView and Aspect, so a point projected to the viewport and back agrees.
 * Viewport coordinates run from (0, 0) at the bottom left to (1, 1) at the top right, and z holds
 * the distance along the camera's forward axis.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace fl {

Camera* Camera::Main() {
    // The world lists live cameras only, so there is no scan of every component.
    Camera* first = nullptr;
    for (Component* c : Engine::Current().GetWorld().Listed(Roster::Cameras)) {
        auto* camera = static_cast<Camera*>(c);
        // The earliest created main camera wins, whatever the order of the list; with none the
        // result is null.
        if (camera->IsMain() && (!first || camera->CreationOrder() < first->CreationOrder())) first = camera;
    }
    return first;
}

glm::mat4 Camera::ViewMatrix() const {
    // Our cameras look down +Z (left-handed like the scene's forward); GL looks down -Z, so mirror Z.
    glm::mat4 world = transform().LocalToWorld();
    // Normalising the axes takes the object's scale out, so a scaled camera does not shrink or
    // stretch the view.
    world[0] = glm::vec4(glm::normalize(glm::vec3(world[0])), 0);
    world[1] = glm::vec4(glm::normalize(glm::vec3(world[1])), 0);
    world[2] = glm::vec4(glm::normalize(glm::vec3(world[2])), 0);
    glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    return flip * glm::inverse(world);
}

float Camera::EffectiveFieldOfView() const {
    if (landscapeFov_ > 0.0f && Aspect() > 1.0f) return landscapeFov_;
    if (minHorizontalFov_ <= 0.0f) return fieldOfView_;
    // Turns the minimum horizontal angle into a vertical one: 60 degrees at aspect 0.5 gives
    // tan(30°) / 0.5 = 1.155, so about 98 degrees. The cap at 179 keeps the half angle below 90,
    // where the tangent has no finite value.
    const float byWidth = std::tan(glm::radians(std::min(minHorizontalFov_, 179.0f)) * 0.5f) / Aspect();
    return std::max(fieldOfView_, glm::degrees(2.0f * std::atan(byWidth)));
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(EffectiveFieldOfView()), Aspect(), near_, far_);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    glm::vec3 nearPoint = ViewportToWorldPoint({viewport, near_});
    glm::vec3 farPoint = ViewportToWorldPoint({viewport, near_ + 1.0f});
    Ray r;
    r.origin = nearPoint;
    r.direction = glm::normalize(farPoint - nearPoint);
    return r;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return ViewportPointToRay(screen / glm::vec2(pixelSize_));
}

namespace {
glm::vec3 ViewportPoint(const glm::mat4& viewMatrix, const glm::mat4& projection, const glm::vec3& world) {
    glm::vec4 view = viewMatrix * glm::vec4(world, 1.0f);
    float depth = -view.z;  // GL view space looks down -Z
    glm::vec4 clip = projection * view;
    // A point in the camera's own plane has w near 0 and cannot be divided, so it maps to the
    // centre. Points behind the camera get a negative depth, which callers must test, as their x
    // and y come out mirrored.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, depth};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

glm::vec3 ScreenPoint(glm::vec3 viewport, glm::ivec2 pixels) {
    return {viewport.x * static_cast<float>(pixels.x), viewport.y * static_cast<float>(pixels.y), viewport.z};
}
}  // namespace

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return ViewportPoint(ViewMatrix(), ProjectionMatrix(), world);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ScreenPoint(WorldToViewportPoint(world), pixelSize_);
}

glm::vec3 Camera::ScreenProjection::WorldToScreenPoint(const glm::vec3& world) const {
    return ScreenPoint(ViewportPoint(view, projection, world), pixels);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    float tanHalf = std::tan(glm::radians(EffectiveFieldOfView()) * 0.5f);
    float x = (viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * viewport.z;
    float y = (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z;
    // Dividing by the scale cancels what TransformPoint multiplies in, matching the unscaled view
    // matrix.
    return transform().TransformPoint(glm::vec3(x, y, viewport.z) / transform().LossyScale());
}

}  // namespace fl
