#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace fl {

// Something the UI draws in its object's RectTransform: an image or a text. A graphic that is a touch
// target (the default for images) takes the touches that land on it, unless a canvas group above it
// lets touches through.
class Graphic : public Component {
  public:
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    bool TouchTarget() const { return touchTarget_; }
    void SetTouchTarget(bool target) { touchTarget_ = target; }
    // A multiplier a button sets to show being pressed or disabled.
    glm::vec4 Tint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }

    // Adds this graphic's triangles; `alpha` is what the canvas groups above leave of it.
    virtual void Draw(DrawList2D& list, const RectTransform& rect, float alpha) = 0;

  protected:
    // The layout lists the graphics it draws.
    void OnEnable() override { RectTransform::NoteLayoutChange(); }
    void OnDisable() override { RectTransform::NoteLayoutChange(); }

    glm::vec4 DrawColor(float alpha) const {
        glm::vec4 c = color_ * tint_;
        c.w *= alpha;
        return c;
    }

    glm::vec4 color_{1.0f};
    bool touchTarget_ = true;
    glm::vec4 tint_{1.0f};
};

}  // namespace fl
