#pragma once
#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace fl {

// A coloured rectangle, optionally showing a sprite: stretched (Simple), as nine slices keeping the
// sprite's border (Sliced), or partly shown by a fill amount (Filled: horizontal, vertical or radial).
class UiImage : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const std::optional<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type ImageType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return clockwise_; }
    void SetFillClockwise(bool cw) { clockwise_ = cw; }
    // Sliced: how many canvas units one pixel of the sprite's border takes (2: corners twice as large).
    float BorderScale() const { return borderScale_; }
    void SetBorderScale(float scale) { borderScale_ = scale > 0.0f ? scale : 1.0f; }
    float FillAmount() const { return fillAmount_; }
    // Kept within [0, 1]; not-a-number counts as empty.
    void SetFillAmount(float amount);

    void Draw(DrawList2D& list, const RectTransform& rect, float alpha) override;

  private:
    void DrawSliced(DrawList2D& list, const RectTransform& rect, glm::vec4 color);
    void DrawFilled(DrawList2D& list, const RectTransform& rect, glm::vec4 color);

    std::optional<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = 0;
    bool clockwise_ = true;
    float fillAmount_ = 1.0f;
    float borderScale_ = 1.0f;
};

}  // namespace fl
