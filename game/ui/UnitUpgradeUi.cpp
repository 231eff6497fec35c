/*
 * Draws one unit kind's row and leaves the purchase to the panel that owns it. Initialize records
 * the button's normal colour and the owner, ShowUpgrades picks the kind and copies its level from
 * the save, and UpdateInfo redraws from that copy. A coin change therefore needs only UpdateInfo,
 * while a level change needs ShowUpgrades again.
 */
#include "game/ui/UnitUpgradeUi.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/ui/UnitUpgradesUi.h"
#include "game/units/UnitManager.h"

namespace fl {

// Configure must come first: with no background to read, the enabled colour stays white, and later
// calls do not read it again.
void UnitUpgradeUi::Initialize(UnitUpgradesUi* owner) {
    // Once only: later the background may already wear the disabled tint.
    if (!_initialized)
        if (UiImage* background = _fields.upgradeButtonBackground.Get()) _enableColor = background->Color();
    _initialized = true;
    _unitUpgradesUi = owner;
}

void UnitUpgradeUi::ShowUpgrades(fl::UnitType unitType) {
    if (!gameObject()->ActiveSelf()) gameObject()->SetActive(true);
    _unitType = unitType;
    _currentLevel = PlayerData::Instance().GetUnitLevel(unitType);
    UpdateInfo();
}

void UnitUpgradeUi::UpdateInfo() {
    BalanceManager* balance = BalanceManager::Instance();
    auto set = [](const Ref<UiText>& text, const std::string& value) {
        if (UiText* t = text.Get()) t->SetText(value);
    };
    set(_fields.unitNameText, UnitManager::Instance()->GetUnitLabel(_unitType));
    set(_fields.levelText, "LVL " + std::to_string(_currentLevel));
    // Each figure with what the next level adds to it, so the player sees what the coins buy.
    const bool hasNext = _currentLevel < balance->GetMaxUnitLevel();
    // Health of 100 now and 120 next gives "100 +20" after the icon; at the top level, or when the
    // figure does not rise, just "100".
    auto figure = [&](const char* icon, int now, int next) {
        std::string text = "<sprite name=\"" + std::string(icon) + "\">" + std::to_string(now);
        if (hasNext && next > now) text += " +" + std::to_string(next - now);
        return text;
    };
    set(_fields.healthText, figure("RI_HP", balance->GetHealth(_unitType, _currentLevel),
                                   balance->GetHealth(_unitType, _currentLevel + 1)));
    set(_fields.damageText, figure("RI_Attack", balance->GetDamage(_unitType, _currentLevel),
                                   balance->GetDamage(_unitType, _currentLevel + 1)));
    const int cost = balance->GetUnitLevelCost(_unitType, _currentLevel);
    set(_fields.upgradeCostText, "<sprite name=\"RI_Coin\">" + std::to_string(cost));
    // Coins equal to the price are enough: 50 cover a cost of 50, 49 do not.
    const bool affordable = PlayerData::Instance().GetResource(ResourcesManager::CoinId) >= cost;
    if (Button* button = _fields.upgradeButton.Get()) button->SetInteractable(affordable);
    if (UiImage* background = _fields.upgradeButtonBackground.Get())
        background->SetColor(affordable ? _enableColor : _fields.disableColor);
}

// Neither coins nor level change here; the owner's TryUpgrade decides for the kind this row last
// showed.
void UnitUpgradeUi::OnUpgrade() {
    if (UnitUpgradesUi* owner = _unitUpgradesUi.Get()) owner->TryUpgrade(_unitType);
}

void UnitUpgradeUi::HideUpgrades() {
    if (gameObject()->ActiveSelf()) gameObject()->SetActive(false);
}

}  // namespace fl
