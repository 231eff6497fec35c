#include "engine/ui/Button.h"

#include "engine/ui/UiSystem.h"

namespace fl {

void Button::Click() {
    if (!IsInteractable()) return;
    if (clickSound_ && !UiSystem::SoundsMuted()) clickSound_();
    auto listeners = listeners_;  // a listener may change the list or destroy the button
    for (auto& l : listeners)
        l();
}

void Button::OnRelease(const Touch& touch, bool over, bool canceled) {
    Selectable::OnRelease(touch, over, canceled);
    if (over && !canceled) Click();
}

}  // namespace fl
