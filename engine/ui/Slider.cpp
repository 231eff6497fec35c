/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and the handle. New
 * values pass through Clamp and end in UpdateVisuals, which works from the normalized value. A
 * finger goes the other way: FollowFinger turns its position into a share of the slider's length
 * and hands the resulting value to SetValue, which tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace fl {

float Slider::Clamp(float v) const {
    // A NaN would pass through std::clamp unchanged, so it becomes the minimum.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    float v = Clamp(value);
    if (v == value_) return UpdateVisuals();
    value_ = v;
    UpdateVisuals();
    // Runs over a copy, because a listener that calls AddListener could otherwise invalidate the
    // loop's iterators.
    auto listeners = listeners_;
    for (auto& l : listeners)
        l(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    // Clamps the old value to the new range and notifies only if that moves it: 0.8 in a range cut
    // to 0 to 0.5 becomes 0.5.
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fill_.Get()) {
        glm::vec2 a0(0.0f), a1(1.0f);
        if (reversed) {
            // At a quarter full, RightToLeft anchors x from 0.75 to 1 and LeftToRight from 0 to
            // 0.25.
            a0[axis] = 1.0f - t;
        } else {
            a1[axis] = t;
        }
        fill->SetAnchors(a0, a1);
    }
    if (RectTransform* handle = handle_.Get()) {
        glm::vec2 a0(0.0f), a1(1.0f);
        // Equal anchors pin the handle to one place along the slider; across it they still span
        // the full width.
        a0[axis] = a1[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(a0, a1);
    }
}

void Slider::FollowFinger(const Touch& touch) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !rect->LaidOut()) return;
    const RectTransform::Rect& r = rect->GetRect();
    glm::vec2 local = rect->ScreenToLocalPoint(touch.position);
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (r.size[axis] <= 0.0f) return;
    float t = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    // Matches the mirroring in UpdateVisuals, so the handle goes to the finger and not to the
    // opposite side.
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.0f - t;
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::OnPress(const Touch& touch) {
    Selectable::OnPress(touch);
    FollowFinger(touch);
}

void Slider::OnDrag(const Touch& touch, bool over) {
    Selectable::OnDrag(touch, over);
    FollowFinger(touch);
}

}  // namespace fl
