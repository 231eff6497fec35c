/*
 * Turns a window size into the canvas's pixel scale, and keeps the canvas registered with the
 * UiSystem, if one exists, while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace fl {

float Canvas::ScaleFactorFor(glm::ivec2 screen) const {
    glm::vec2 s = glm::max(glm::vec2(screen), glm::vec2(1.0f));
    if (matchShortSide_) return std::min(s.x, s.y) / std::min(reference_.x, reference_.y);
    // Blending logarithms lets opposite ratios cancel: at match 0.5, double the width and half the
    // height give exp2(0) = 1.
    float logWidth = std::log2(s.x / reference_.x);
    float logHeight = std::log2(s.y / reference_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void Canvas::OnEnable() {
    RectTransform::NoteLayoutChange();
    if (UiSystem* ui = UiSystem::Instance()) ui->Register(this);
}

void Canvas::OnDisable() {
    RectTransform::NoteLayoutChange();
    if (UiSystem* ui = UiSystem::Instance()) ui->Unregister(this);
}

}  // namespace fl
