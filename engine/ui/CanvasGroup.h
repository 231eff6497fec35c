#pragma once
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace fl {

// Fades and switches a whole subtree: alpha multiplies down the hierarchy; a non-interactable group
// turns its buttons off; a group that does not block touches lets them through to what lies below.
class CanvasGroup : public Component {
  public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) {
        RectTransform::SetLayoutValue(alpha_, std::clamp(alpha == alpha ? alpha : 0.0f, 0.0f, 1.0f));
    }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { RectTransform::SetLayoutValue(interactable_, v); }
    bool BlocksTouches() const { return blocksTouches_; }
    void SetBlocksTouches(bool v) { RectTransform::SetLayoutValue(blocksTouches_, v); }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { RectTransform::SetLayoutValue(ignoreParentGroups_, v); }

  protected:
    // The layout hands each rectangle what its groups leave of it.
    void OnEnable() override { RectTransform::NoteLayoutChange(); }
    void OnDisable() override { RectTransform::NoteLayoutChange(); }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksTouches_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace fl
