/*
 * Spends coins on unit levels through the upgrades panel, one tap per call. With the panel closed,
 * Act opens it only if some row is affordable; with it open, Act buys the cheapest affordable row
 * and closes the panel when no purchase is made. Two cooldowns carry the state between calls:
 * "upgrade" spaces the taps inside the panel and "open upgrades" spaces the openings.
 */
#include "game/autoplay/UpgradeTactic.h"

#include <climits>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/save/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnitUpgradeUi.h"
#include "game/ui/UnitUpgradesUi.h"

namespace fl {

namespace {
constexpr int kCoin = 2;

// Null covers both a missing button and one that does not take input yet, so callers can simply
// try again later.
Button* NamedButton(const char* name) {
    for (Button* button : FindObjectsOfType<Button>())
        if (button->gameObject()->Name() == name && button->IsInteractable()) return button;
    return nullptr;
}

// The listed row whose next level is cheapest among those the coins cover; null when none is.
UnitUpgradeUi* CheapestAffordable(UnitUpgradesUi& panel) {
    BalanceManager* balance = BalanceManager::Instance();
    const int coins = PlayerData::Instance().GetResource(kCoin);
    const int maxLevel = balance->GetMaxUnitLevel();
    UnitUpgradeUi* best = nullptr;
    int bestCost = INT_MAX;
    for (const Ref<UnitUpgradeUi>& ref : panel.Rows()) {
        UnitUpgradeUi* row = ref.Get();
        if (!row || !row->gameObject()->ActiveSelf()) continue;
        const int level = PlayerData::Instance().GetUnitLevel(row->ShownUnitType());
        // Tested before the price is asked for, as a unit at the top level has no next one to buy.
        if (level >= maxLevel) continue;
        const int cost = balance->GetUnitLevelCost(row->ShownUnitType(), level);
        // The strict comparison keeps the earlier row on a tie: with 40 coins and costs of 50, 30
        // and 30, the second row is chosen.
        if (cost <= coins && cost < bestCost) {
            best = row;
            bestCost = cost;
        }
    }
    return best;
}
}  // namespace

bool UpgradeTactic::Act(AutoPlayer& player) {
    UIManager* ui = UIManager::Instance();
    auto* panel = ui ? dynamic_cast<UnitUpgradesUi*>(ui->UnitUpgradesUi()) : nullptr;
    if (!panel || !PlayerData::HasInstance()) return false;
    // While the panel is shown, each path returns true, and play on the map is not asked about.
    if (panel->IsShown()) {
        if (player.CoolingDown("upgrade")) return true;  // the last tap is still being answered
        if (UnitUpgradeUi* row = CheapestAffordable(*panel)) {
            Button* button = row->GetFields().upgradeButton.Get();
            if (button && button->IsInteractable() && player.TapButton(*button)) {
                player.CoolDown("upgrade", 0.3f);
                return true;
            }
        }
        // Reached when no row is affordable, or when the chosen row's button did not take the tap.
        if (Button* close = NamedButton("CloseUpgradesButton"); close && player.TapButton(*close)) {
            player.CoolDown("upgrade", 0.3f);
            return true;
        }
        return true;  // the panel is still opening
    }
    // The search through the rows comes last, so it is skipped while the opening cools down.
    if (!player.InPlay() || player.CoolingDown("open upgrades") || !CheapestAffordable(*panel)) return false;
    UIViewWrapper* opener = ui->UnitUpgradesButtonUi();
    if (!opener || !opener->IsShown()) return false;
    // The button may sit on the opener itself or on one of its children.
    Button* button = opener->gameObject()->GetComponent<Button>();
    if (!button) button = opener->gameObject()->GetComponentInChildren<Button>();
    if (!button || !player.TapButton(*button)) return false;
    // A panel that does not open, or offers nothing after all, is not asked again at once.
    player.CoolDown("open upgrades", 5.0f);
    // Holds back the first action inside the panel for 0.6 s after the opening tap.
    player.CoolDown("upgrade", 0.6f);
    return true;
}

}  // namespace fl
