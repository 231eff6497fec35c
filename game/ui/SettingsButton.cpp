/*
 * Passes a press to GameManager, which opens the pause menu.
 */
#include "game/ui/SettingsButton.h"

#include "game/core/flow/GameManager.h"

namespace fl {

void SettingsButton::OnSettingsButtonDown() {
    GameManager::Instance()->ShowPauseMenu();
}

}  // namespace fl
