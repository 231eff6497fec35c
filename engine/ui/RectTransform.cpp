/*
 * Turns anchors, pivot, offsets and the Transform's scale and turn into a rectangle about the
 * pivot and a matrix to the screen. LayoutIn derives both from the parent's rectangle and matrix
 * and ends in LayoutAsRoot, which stores them with the inverse and the current pass's stamp, so a
 * parent has to be laid out before its children. Point conversions read these stored results, and
 * changed settings show only after the next layout.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace fl {

namespace {
glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
}  // namespace

void RectTransform::Awake() {
    // The layout reads this object's scale, turn and children.
    transform().SetWatched(true);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    SetLayoutValue<glm::vec2>(anchorMin_, anchor);
    SetLayoutValue<glm::vec2>(anchorMax_, anchor);
    SetLayoutValue<glm::vec2>(pivot_, pivot);
    SetLayoutValue<glm::vec2>(anchoredPosition_, position);
    SetLayoutValue<glm::vec2>(sizeDelta_, size);
}

void RectTransform::Stretch(glm::vec4 m) {
    SetLayoutValue<glm::vec2>(anchorMin_, {0, 0});
    SetLayoutValue<glm::vec2>(anchorMax_, {1, 1});
    SetLayoutValue<glm::vec2>(pivot_, {0.5f, 0.5f});
    // Margins (10, 0, 30, 0) make the width 40 less than the parent's and move the centre by -10.
    SetLayoutValue<glm::vec2>(sizeDelta_, {-(m.x + m.z), -(m.y + m.w)});
    SetLayoutValue<glm::vec2>(anchoredPosition_, {(m.x - m.z) * 0.5f, (m.y - m.w) * 0.5f});
}

glm::mat3 RectTransform::LocalTurnAndScale() const {
    const Transform& t = transform();
    glm::vec3 s = t.LocalScale();
    const glm::quat& q = t.LocalRotation();
    // Turn about z only: the angle of the rotated x axis in the xy plane.
    glm::vec3 x = q * glm::vec3(1, 0, 0);
    float angle = std::atan2(x.y, x.x);
    float c = std::cos(angle), sn = std::sin(angle);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * s.x, sn * s.x, 0);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0);
    return m;
}

void RectTransform::LayoutIn(const Rect& parent, const glm::mat3& parentToScreen) {
    glm::vec2 a0 = parent.min + anchorMin_ * parent.size;
    glm::vec2 a1 = parent.min + anchorMax_ * parent.size;
    glm::vec2 size = glm::max((anchorMax_ - anchorMin_) * parent.size + sizeDelta_, glm::vec2(0.0f));
    glm::vec2 pivotAt = glm::mix(a0, a1, pivot_) + anchoredPosition_;
    // The pivot is the local origin, so scale and turn act about it: pivot (0.5, 0.5) and size
    // (100, 40) give min (-50, -20).
    rect_ = {-pivot_ * size, size};
    LayoutAsRoot(rect_, parentToScreen * Translation(pivotAt) * LocalTurnAndScale());
}

void RectTransform::LayoutAsRoot(const Rect& rect, const glm::mat3& toScreen) {
    rect_ = rect;
    toScreen_ = toScreen;
    float det = glm::determinant(toScreen_);
    toLocal_ =
        std::abs(det) > 1e-12f ? glm::inverse(toScreen_) : glm::mat3(0.0f);  // a zero scale hits nothing
    // The zero matrix sends every point to the pivot, which can lie inside the rectangle, so
    // LaidOut needs this flag to rule out hits.
    invertible_ = std::abs(det) > 1e-12f;
    stamp_ = s_pass;
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screen) const {
    return glm::vec2(toLocal_ * glm::vec3(screen, 1.0f));
}

RectTransform::Rect RectTransform::ScreenRect() const {
    glm::vec2 corners[4] = {
        rect_.min, {rect_.Max().x, rect_.min.y}, rect_.Max(), {rect_.min.x, rect_.Max().y}};
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : corners) {
        glm::vec2 p = LocalToScreenPoint(c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

}  // namespace fl
