#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fl {

// A rectangle in its parent's rectangle. Anchors (0..1 of the parent) give the reference points; the
// pivot (0..1 of this rectangle) is where anchoredPosition puts it and what it scales and turns about.
// The object's Transform adds local scale (x, y) and rotation (about z); its position is not used.
class RectTransform : public Component {
  public:
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
        glm::vec2 Max() const { return min + size; }
        glm::vec2 Center() const { return min + size * 0.5f; }
        bool Contains(glm::vec2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
        }
    };

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v) { SetLayoutValue(anchorMin_, v); }
    void SetAnchorMax(glm::vec2 v) { SetLayoutValue(anchorMax_, v); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        SetLayoutValue(anchorMin_, min);
        SetLayoutValue(anchorMax_, max);
    }
    void SetPivot(glm::vec2 v) { SetLayoutValue(pivot_, v); }
    void SetAnchoredPosition(glm::vec2 v) { SetLayoutValue(anchoredPosition_, v); }
    void SetSizeDelta(glm::vec2 v) { SetLayoutValue(sizeDelta_, v); }
    // Fixed size at one anchor point: the common case for buttons and icons.
    void Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // Stretch over the parent with margins (left, bottom, right, top).
    void Stretch(glm::vec4 margins = glm::vec4(0.0f));

    // Results of the last layout. The rect is relative to the pivot, in this object's units.
    const Rect& GetRect() const { return rect_; }
    const glm::mat3& LocalToScreen() const { return toScreen_; }
    glm::vec2 LocalToScreenPoint(glm::vec2 local) const {
        return glm::vec2(toScreen_ * glm::vec3(local, 1.0f));
    }
    glm::vec2 ScreenToLocalPoint(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const {
        return LaidOut() && rect_.Contains(ScreenToLocalPoint(screen));
    }
    // The screen-space box around the rectangle (pixels).
    Rect ScreenRect() const;
    // Placed by the latest layout pass: active, on a drawn canvas, not scaled to nothing.
    bool LaidOut() const { return stamp_ == s_pass && invertible_; }
    float GroupAlpha() const { return alpha_; }
    bool GroupInteractable() const { return interactable_; }
    bool GroupBlocksTouches() const { return blocks_; }

    // Called by the UI layout.
    void LayoutIn(const Rect& parent, const glm::mat3& parentToScreen);
    void LayoutAsRoot(const Rect& rect, const glm::mat3& toScreen);
    void SetGroupState(float alpha, bool interactable, bool blocks) {
        alpha_ = alpha;
        interactable_ = interactable;
        blocks_ = blocks;
    }
    // A new pass: everything not laid out again counts as gone.
    static void BeginLayoutPass() { ++s_pass; }

    // Bumped by every change the UI layout reads apart from the watched transforms (see Transform):
    // these rectangles' values, rectangles, graphics, groups and canvases going live or not, and the
    // canvases' and groups' settings. While it and Transform::WatchedClock stand still, the last
    // layout still holds (for the same screen).
    static uint64_t LayoutClock() { return s_layoutClock; }
    static void NoteLayoutChange() { ++s_layoutClock; }
    // Sets a value the layout reads, noting a change only when it is one.
    template <class T>
    static void SetLayoutValue(T& field, T value) {
        if (field == value) return;
        field = value;
        NoteLayoutChange();
    }

  protected:
    void Awake() override;
    void OnEnable() override { NoteLayoutChange(); }
    void OnDisable() override { NoteLayoutChange(); }

  private:
    glm::mat3 LocalTurnAndScale() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};

    Rect rect_;
    glm::mat3 toScreen_{1.0f};
    glm::mat3 toLocal_{1.0f};
    bool invertible_ = false;
    uint64_t stamp_ = 0;
    inline static uint64_t s_pass = 1;
    inline static uint64_t s_layoutClock = 0;
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocks_ = true;
};

}  // namespace fl
