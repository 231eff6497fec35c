#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace fl {

// A perspective camera looking along its transform's +Z. Screen points are in pixels with the origin at
// the bottom-left of the window, y up; viewport points run 0..1 the same way. The first enabled camera
// tagged main is Camera::Main().
class Camera : public Component {
  public:
    Camera() { ListIn(Roster::Cameras); }
    static Camera* Main();

    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // A screen narrower than this many degrees across widens the view upwards instead, so that a
    // tall phone sees as far to the sides as a wider one (0: the vertical field alone rules).
    float MinHorizontalFieldOfView() const { return minHorizontalFov_; }
    void SetMinHorizontalFieldOfView(float degrees) { minHorizontalFov_ = degrees; }
    // The vertical field on a target wider than tall (0: the same as upright). A turned phone's short
    // side is its height: a narrower field there keeps what is seen from shrinking to a few pixels.
    float LandscapeFieldOfView() const { return landscapeFov_; }
    void SetLandscapeFieldOfView(float degrees) { landscapeFov_ = degrees; }
    // The vertical field in use on the current target.
    float EffectiveFieldOfView() const;
    float NearClip() const { return near_; }
    float FarClip() const { return far_; }
    void SetClipPlanes(float nearClip, float farClip) {
        near_ = nearClip;
        far_ = farClip;
    }
    // The colour left where nothing is drawn: the sky beyond the map's edge.
    const glm::vec4& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const glm::vec4& color) { background_ = color; }
    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }

    // Size of the target in pixels; the window (or the headless default, 540 × 960) sets it.
    glm::ivec2 PixelSize() const { return pixelSize_; }
    void SetPixelSize(glm::ivec2 size) { pixelSize_ = glm::max(size, glm::ivec2(1)); }
    float Aspect() const { return static_cast<float>(pixelSize_.x) / static_cast<float>(pixelSize_.y); }

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    Ray ViewportPointToRay(glm::vec2 viewport) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;
    // x, y in viewport units or pixels; z is the distance in front of the camera (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The camera as it is now, for projecting many points: each gives what WorldToScreenPoint would,
    // without working the matrices out again.
    struct ScreenProjection {
        glm::mat4 view;
        glm::mat4 projection;
        glm::ivec2 pixels;
        glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    };
    ScreenProjection Projection() const { return {ViewMatrix(), ProjectionMatrix(), pixelSize_}; }
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;  // z = distance from the camera

  private:
    float fieldOfView_ = 50.0f;
    float minHorizontalFov_ = 0.0f;
    float landscapeFov_ = 0.0f;
    float near_ = 0.3f;
    float far_ = 300.0f;
    bool main_ = true;
    glm::vec4 background_{0.62f, 0.80f, 0.94f, 1.0f};
    glm::ivec2 pixelSize_{540, 960};
};

}  // namespace fl
