#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/ui/Graphic.h"

namespace fl {

// Base of the UI controls a finger presses (buttons, sliders). The UI hands a control the touch that
// began on it until that touch ends; while held, the target graphic shows the pressed tint.
class Selectable : public Component {
  public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag, its object active and every canvas group above interactable.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    // The graphic that shows the state; the one on this object when none is set.
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
    Graphic* TargetGraphic() const;
    void SetTints(glm::vec4 normal, glm::vec4 pressed, glm::vec4 disabled);

    // By the UI, for the touch it gave this control.
    virtual void OnPress(const Touch& touch);
    virtual void OnDrag(const Touch& touch, bool over);
    virtual void OnRelease(const Touch& touch, bool over, bool canceled);

  protected:
    void LateUpdate() override;  // keeps the tint in line with the state
    void OnDisable() override;

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool over_ = false;
    Ref<Graphic> target_;
    glm::vec4 normal_{1.0f};
    glm::vec4 pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled_{0.62f, 0.62f, 0.62f, 1.0f};
};

}  // namespace fl
