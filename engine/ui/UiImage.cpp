/*
 * Draws a rectangle as a plain quad, as nine slices or as a partly filled shape, with or without a
 * sprite. Draw settles the colour and picks the path, and each path works out corners and matching
 * texture coordinates in local units before UiDraw puts them on the screen. Local y grows upwards
 * while v grows downwards, so each path swaps top and bottom when it pairs the two.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace fl {

namespace {
const std::shared_ptr<const Image> kNoTexture;
}

void UiImage::SetFillAmount(float amount) {
    // A NaN would slip through std::clamp, so it counts as empty.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::Draw(DrawList2D& list, const RectTransform& rect, float alpha) {
    glm::vec4 color = DrawColor(alpha);
    if (color.w <= 0.0f) return;
    // Slicing needs a sprite's borders; without a sprite a sliced image falls through to the plain
    // quad.
    if (type_ == Type::Sliced && sprite_) return DrawSliced(list, rect, color);
    if (type_ == Type::Filled) return DrawFilled(list, rect, color);
    const RectTransform::Rect& r = rect.GetRect();
    glm::vec2 uv0 = sprite_ ? sprite_->uvMin : glm::vec2(0.0f),
              uv1 = sprite_ ? sprite_->uvMax : glm::vec2(1.0f);
    UiDraw::Quad(list, rect.LocalToScreen(), r.min, r.Max(), color, sprite_ ? sprite_->texture : kNoTexture,
                 uv0, uv1);
}

void UiImage::DrawSliced(DrawList2D& list, const RectTransform& rect, glm::vec4 color) {
    const Sprite& s = *sprite_;
    const RectTransform::Rect& r = rect.GetRect();
    // Borders shrink together when the rectangle is smaller than they are.
    glm::vec4 b = s.border;
    glm::vec4 scaled = b * borderScale_;
    // One factor serves both axes, so corners keep their proportions. Borders of 20 and 20 in a
    // rectangle 30 wide give 0.75: each edge becomes 15 and the middle column has no width, which
    // UiDraw::Quad skips.
    float fit = std::min({1.0f, scaled.x + scaled.z > 0 ? r.size.x / (scaled.x + scaled.z) : 1.0f,
                          scaled.y + scaled.w > 0 ? r.size.y / (scaled.y + scaled.w) : 1.0f});
    glm::vec4 edge = scaled * fit;
    float xs[4] = {r.min.x, r.min.x + edge.x, r.Max().x - edge.z, r.Max().x};
    float ys[4] = {r.min.y, r.min.y + edge.y, r.Max().y - edge.w, r.Max().y};
    // Texture coordinates per sprite pixel. The cuts in the picture use the unscaled border, as
    // shrinking the edges on screen must not change which pixels they show.
    glm::vec2 texel = (s.uvMax - s.uvMin) / glm::max(s.size, glm::vec2(1e-6f));
    float us[4] = {s.uvMin.x, s.uvMin.x + b.x * texel.x, s.uvMax.x - b.z * texel.x, s.uvMax.x};
    // v grows downwards: the bottom row of slices uses the bottom of the picture.
    float vs[4] = {s.uvMax.y, s.uvMax.y - b.y * texel.y, s.uvMin.y + b.w * texel.y, s.uvMin.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            UiDraw::Quad(list, rect.LocalToScreen(), {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, color, s.texture,
                         {us[i], vs[j + 1]}, {us[i + 1], vs[j]});
}

void UiImage::DrawFilled(DrawList2D& list, const RectTransform& rect, glm::vec4 color) {
    if (fillAmount_ <= 0.0f) return;
    const RectTransform::Rect& r = rect.GetRect();
    glm::vec2 uv0 = sprite_ ? sprite_->uvMin : glm::vec2(0.0f),
              uv1 = sprite_ ? sprite_->uvMax : glm::vec2(1.0f);
    const std::shared_ptr<const Image>& tex = sprite_ ? sprite_->texture : kNoTexture;
    // Local point → uv, with v = 0 at the top.
    auto uvAt = [&](glm::vec2 p) {
        glm::vec2 t = (p - r.min) / glm::max(r.size, glm::vec2(1e-6f));
        return glm::vec2(glm::mix(uv0.x, uv1.x, t.x), glm::mix(uv1.y, uv0.y, t.y));
    };
    if (fillMethod_ != FillMethod::Radial360) {
        glm::vec2 mn = r.min, mx = r.Max();
        int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        float length = r.size[axis] * fillAmount_;
        // Origin 1 fills from the right or the top, any other value from the left or the bottom.
        if (fillOrigin_ == 1) {
            mn[axis] = mx[axis] - length;
        } else {
            mx[axis] = mn[axis] + length;
        }
        // The coordinates come from the shortened rectangle, so the picture is cut off and not
        // squeezed: a horizontal fill of 0.25 from the left shows its left quarter. a lies at the
        // bottom and has the larger v, hence the swapped y values below.
        glm::vec2 a = uvAt(mn), b = uvAt(mx);
        UiDraw::Quad(list, rect.LocalToScreen(), mn, mx, color, tex, {a.x, b.y}, {b.x, a.y});
        return;
    }
    // Radial: a fan from the centre to the rectangle's edge, through every corner swept over.
    glm::vec2 c = r.Center(), half = r.size * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    // Origins 0 to 3 start at the bottom, right, top and left, with angles counted anticlockwise
    // from the right; other values are clamped to the nearest.
    const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = glm::radians(startAngles[std::clamp(fillOrigin_, 0, 3)]);
    float sweep = glm::two_pi<float>() * fillAmount_ * (clockwise_ ? -1.0f : 1.0f);
    auto edgePoint = [&](float angle) {
        glm::vec2 d{std::cos(angle), std::sin(angle)};
        // The ray leaves through whichever side it meets first, so the smaller distance counts. A
        // ray parallel to a side gets a huge distance there instead of a division by almost zero.
        float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                           std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
        return c + d * t;
    };
    std::vector<float> corners;  // distance along the sweep
    float cornerAngle = std::atan2(half.y, half.x);
    for (float a :
         {cornerAngle, glm::pi<float>() - cornerAngle, glm::pi<float>() + cornerAngle, -cornerAngle}) {
        // Measures how far the sweep travels to reach the corner, brought into the range above 0
        // up to a full turn, and keeps the corners it passes. For a square filled by half
        // clockwise from the top, the corners lie at 45, 315, 225 and 135 degrees; 45 and 135 are
        // below 180 and stay.
        float k = clockwise_ ? start - a : a - start;
        k = std::fmod(k, glm::two_pi<float>());
        if (k <= 0.0f) k += glm::two_pi<float>();
        if (k < std::abs(sweep)) corners.push_back(k);
    }
    // The fan needs its points in sweep order, and the corners were tested in a fixed order that
    // ignores the start and direction.
    std::sort(corners.begin(), corners.end());
    std::vector<glm::vec2> points{c, edgePoint(start)};
    for (float k : corners)
        points.push_back(edgePoint(start + (clockwise_ ? -k : k)));
    // At a full turn this point meets the first edge point again and closes the shape.
    points.push_back(edgePoint(start + sweep));
    std::vector<glm::vec2> uvs;
    uvs.reserve(points.size());
    for (glm::vec2 p : points)
        uvs.push_back(uvAt(p));
    UiDraw::Fan(list, rect.LocalToScreen(), points, uvs, color, tex);
}

}  // namespace fl
