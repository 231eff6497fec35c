#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace fl {

// The root of a piece of UI; needs a RectTransform on the same object.
//  - ScreenOverlay: covers the window, in units of a 1080 × 1920 portrait reference scaled to the
//    window (between matching its width, 0, and its height, 1, geometrically), or, when matching the
//    short side, with the window's shorter side as long as the reference's: the same size of panel
//    on every phone shape, upright or turned.
//  - WorldSpace: a label floating over a point of the 3D scene: the rectangle's pivot sits where the
//    camera sees the object's world position, drawn at the overlay's scale times WorldScale, optionally
//    shrinking with distance. Hidden when the point is behind the camera. A label kept on screen slides
//    in from an edge it would cross, so that all of it stays inside the safe area; one wholly off the
//    screen stays off.
// Canvases draw world labels first (far ones first), then overlays by sort order.
class Canvas : public Component {
  public:
    enum class Mode { ScreenOverlay, WorldSpace };

    Mode RenderMode() const { return mode_; }
    void SetRenderMode(Mode mode) { RectTransform::SetLayoutValue(mode_, mode); }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { RectTransform::SetLayoutValue(sortOrder_, order); }
    glm::vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(glm::vec2 r) {
        RectTransform::SetLayoutValue(reference_, glm::max(r, glm::vec2(1.0f)));
    }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { RectTransform::SetLayoutValue(match_, glm::clamp(m, 0.0f, 1.0f)); }
    bool MatchShortSide() const { return matchShortSide_; }
    void SetMatchShortSide(bool on) { RectTransform::SetLayoutValue(matchShortSide_, on); }
    float WorldScale() const { return worldScale_; }
    void SetWorldScale(float s) { RectTransform::SetLayoutValue(worldScale_, s); }
    // With a reference distance d > 0, a world label at distance z is drawn d / z as large.
    float ReferenceDistance() const { return referenceDistance_; }
    void SetReferenceDistance(float d) { RectTransform::SetLayoutValue(referenceDistance_, d); }
    // World labels: keep the whole rectangle at least `margin` pixels inside the safe area.
    bool KeepsOnScreen() const { return keepOnScreen_; }
    float OnScreenMargin() const { return onScreenMargin_; }
    void SetKeepOnScreen(bool keep, float margin = 4.0f) {
        RectTransform::SetLayoutValue(keepOnScreen_, keep);
        RectTransform::SetLayoutValue(onScreenMargin_, margin);
    }
    // World labels that make way for each other: where two such labels would cover one another on
    // screen, the one further right (or made later) slides right until they stand apart.
    bool AvoidsOverlap() const { return avoidOverlap_; }
    void SetAvoidOverlap(bool avoid) { RectTransform::SetLayoutValue(avoidOverlap_, avoid); }
    // The camera for world labels; the main camera when none is set (or it is gone).
    void SetCamera(Camera* camera) {
        camera_ = camera;
        RectTransform::NoteLayoutChange();
    }
    Camera* GetCamera() const { return camera_.Get(); }

    // Canvas units to pixels for a window of this size.
    float ScaleFactorFor(glm::ivec2 screen) const;
    // Distance from the camera at the last layout (world labels), for drawing order.
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Mode mode_ = Mode::ScreenOverlay;
    int sortOrder_ = 0;
    glm::vec2 reference_{1080.0f, 1920.0f};
    float match_ = 0.5f;
    bool matchShortSide_ = false;
    float worldScale_ = 1.0f;
    float referenceDistance_ = 0.0f;
    bool keepOnScreen_ = false;
    bool avoidOverlap_ = false;
    float onScreenMargin_ = 4.0f;
    Ref<Camera> camera_;
    float depth_ = 0.0f;
};

}  // namespace fl
