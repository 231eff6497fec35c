/*
 * Turns a control's flags and the touch it holds into one tint on the target graphic. The press
 * handlers record whether a finger is down and over the control, then call LateUpdate at once; its
 * regular call picks up changes to the flag, the tints or the groups above.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace fl {

bool Selectable::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = GetComponent<RectTransform>();
    return !rect || rect->GroupInteractable();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTints(glm::vec4 normal, glm::vec4 pressed, glm::vec4 disabled) {
    normal_ = normal;
    pressedTint_ = pressed;
    disabled_ = disabled;
}

void Selectable::OnPress(const Touch&) {
    pressed_ = true;
    over_ = true;
    LateUpdate();
}

void Selectable::OnDrag(const Touch&, bool over) {
    over_ = over;
    LateUpdate();
}

void Selectable::OnRelease(const Touch&, bool, bool) {
    pressed_ = false;
    over_ = false;
    LateUpdate();
}

void Selectable::LateUpdate() {
    // Disabled wins over pressed, so a control turned off while held shows it.
    if (Graphic* g = TargetGraphic())
        g->SetTint(!IsInteractable() ? disabled_ : (pressed_ && over_) ? pressedTint_ : normal_);
}

void Selectable::OnDisable() {
    // Forgets the held touch, so the control does not come back pressed.
    pressed_ = over_ = false;
    if (Graphic* g = TargetGraphic()) g->SetTint(normal_);
}

}  // namespace fl
