/*
 * Keeps no pace of its own: the label is read from GameManager before each show and after each
 * tap.
 */
#include "game/ui/SpeedButtonUi.h"

#include "game/core/flow/GameManager.h"

namespace fl {

void SpeedButtonUi::ShowView(bool force) {
    Refresh();
    UIViewWrapper::ShowView(force);
}

void SpeedButtonUi::OnTap() {
    GameManager::Instance()->ToggleGameSpeed();
    Refresh();
}

// Any speed other than 2 reads as 1×.
void SpeedButtonUi::Refresh() {
    // The pace in force: "1×" or "2×".
    if (UiText* text = _text.Get())
        text->SetText(GameManager::Instance()->GameSpeed() == 2 ? "2\xC3\x97" : "1\xC3\x97");
}

}  // namespace fl
