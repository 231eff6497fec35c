#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"

namespace fl {

class Camera;

// Moves the camera on its object: one finger pans over the ground plane (the ground point under the
// finger stays under it), two fingers pinch and the mouse wheel zooms by moving along the view
// direction between two heights. Drag keeps X and Z inside their bounds. Touches that began on UI are
// ignored. Drag and pinch have their own switches; the gameplay code turns drag off while a finger
// holds a unit spot. Bounds only limit what the fingers do: scripted camera moves may go outside.
// With a ground extent set, the fingers also keep the map under the view at every height: the lower half
// of the screen (the bottom corners and the middle) stays over the ground, centred on it where the view
// is wider than the map; the far part of the view looks out over what lies beyond the edge.
class CameraDragPinch : public Component {
  public:
    bool DragEnabled() const { return dragEnabled_; }
    void SetDragEnabled(bool enabled) { dragEnabled_ = enabled; }
    bool PinchEnabled() const { return pinchEnabled_; }
    void SetPinchEnabled(bool enabled) { pinchEnabled_ = enabled; }

    // (min, max); given in either order.
    glm::vec2 XBounds() const { return xBounds_; }
    glm::vec2 ZBounds() const { return zBounds_; }
    void SetXBounds(glm::vec2 bounds) { xBounds_ = Ordered(bounds); }
    void SetZBounds(glm::vec2 bounds) { zBounds_ = Ordered(bounds); }
    // Camera height above the ground plane allowed by zooming.
    glm::vec2 HeightLimits() const { return heightLimits_; }
    void SetHeightLimits(glm::vec2 limits) { heightLimits_ = glm::max(Ordered(limits), glm::vec2(0.01f)); }
    float GroundHeight() const { return groundHeight_; }
    void SetGroundHeight(float y) { groundHeight_ = y; }
    // Zoom per wheel notch (0.1: each notch brings the camera 10% closer).
    void SetWheelStep(float step) { wheelStep_ = glm::clamp(step, 0.0f, 0.9f); }

    // The map's ground, x and z ranges (either order); the fingers keep the view over it.
    void SetGroundExtent(glm::vec2 x, glm::vec2 z);
    void ClearGroundExtent() { hasExtent_ = false; }
    bool HasGroundExtent() const { return hasExtent_; }

    // Inside the X and Z bounds and, with a ground extent, where the view at this height stays over it.
    glm::vec3 ClampToBounds(glm::vec3 position) const;
    // Multiplies the camera's height by `factor` (within the limits), moving along its view direction.
    void Zoom(float factor);

  protected:
    void LateUpdate() override;

  private:
    static glm::vec2 Ordered(glm::vec2 v) { return {glm::min(v.x, v.y), glm::max(v.x, v.y)}; }
    std::optional<glm::vec3> GroundPoint(const Camera& camera, glm::vec2 screen) const;
    glm::vec3 ClampToExtent(glm::vec3 position) const;

    bool dragEnabled_ = true;
    bool pinchEnabled_ = true;
    glm::vec2 xBounds_{-1000.0f, 1000.0f};
    glm::vec2 zBounds_{-1000.0f, 1000.0f};
    glm::vec2 heightLimits_{4.0f, 40.0f};
    float groundHeight_ = 0.0f;
    bool hasExtent_ = false;
    glm::vec2 extentX_{0.0f};
    glm::vec2 extentZ_{0.0f};
    float wheelStep_ = 0.1f;

    int dragFinger_ = -1;
    glm::vec3 grabPoint_{0.0f};
    int pinchFingers_[2] = {-1, -1};
    float pinchDistance_ = 0.0f;
};

}  // namespace fl
