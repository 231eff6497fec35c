/*
 * Taps the next-level button while the completion banner is shown, until taps_ reaches the playOn
 * option. The count lasts as long as the tactic object and grows only on a tap that was taken.
 */
#include "game/autoplay/NextLevelTactic.h"

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

bool NextLevelTactic::Act(AutoPlayer& player) {
    UIManager* ui = UIManager::Instance();
    if (taps_ >= player.GetOptions().playOn || !ui || !ui->CompleteLevelUi() ||
        !ui->CompleteLevelUi()->IsShown())
        return false;
    if (player.CoolingDown("next level")) return true;  // nothing else to do on the banner
    for (Button* button : FindObjectsOfType<Button>())
        if (button->gameObject()->Name() == "NextLevelButton" && button->IsInteractable() &&
            player.TapButton(*button)) {
            player.CoolDown("next level", 1.0f);
            ++taps_;
            return true;
        }
    // Still true without a tap: the banner is up, but its button is absent or not ready, so the
    // turn counts as used.
    return true;
}

}  // namespace fl
