#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace fl {

// A value between a minimum and a maximum shown by a fill rectangle (its anchors are set to cover the
// value's share of the slider) and an optional handle. A finger on the slider sets the value where it is.
class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value_; }
    void SetValue(float value);               // clamped; tells the listeners when it changes
    void SetValueWithoutNotify(float value);  // clamped; listeners not told
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    float NormalizedValue() const;
    void SetDirection(Direction d);

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    using Listener = std::function<void(float)>;
    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }

    void OnPress(const Touch& touch) override;
    void OnDrag(const Touch& touch, bool over) override;

  private:
    float Clamp(float v) const;
    void FollowFinger(const Touch& touch);
    void UpdateVisuals();

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    std::vector<Listener> listeners_;
};

}  // namespace fl
