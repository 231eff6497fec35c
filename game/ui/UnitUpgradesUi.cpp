/*
 * Chooses which unit kinds the rows show and carries out purchases. A refresh rebuilds the list of
 * unlocked kinds from the saved level number and deals it to the rows in order. It follows opening
 * the panel, a resource event while the panel is enabled, and a successful purchase, which takes
 * the coins, raises the unit's level and announces it.
 */
#include "game/ui/UnitUpgradesUi.h"

#include "engine/events/EventBus.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/ui/UnitUpgradeUi.h"

namespace fl {

void UnitUpgradesUi::Configure(std::vector<UnitsUpgradesCondition> conditions,
                               std::vector<Ref<UnitUpgradeUi>> rows) {
    _conditions = std::move(conditions);
    _upgradeUis = std::move(rows);
    for (const auto& r : _upgradeUis)
        if (UnitUpgradeUi* row = r.Get()) row->Initialize(this);
}

void UnitUpgradesUi::OnAwake() {
    UIViewWrapper::OnAwake();
    for (const auto& r : _upgradeUis)
        if (UnitUpgradeUi* row = r.Get()) row->Initialize(this);
}

void UnitUpgradesUi::OnEnable() {
    EventBus::Global().Register(InGameEvents::ResourceChangedEvent, this, &UnitUpgradesUi::OnResourceChanged);
}

void UnitUpgradesUi::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::ResourceChangedEvent, this,
                                  &UnitUpgradesUi::OnResourceChanged);
}

void UnitUpgradesUi::OnResourceChanged(int, int) {
    UpdateInformation();
}

void UnitUpgradesUi::ShowView(bool force) {
    UIViewWrapper::ShowView(force);
    // Runs even when the panel is already shown and the base call does nothing.
    UpdateInformation();
}

void UnitUpgradesUi::UpdateInformation() {
    const int levelNumber = PlayerData::Instance().LevelNumber;
    std::vector<UnitType> unlocked;
    for (const UnitsUpgradesCondition& c : _conditions)
        if (c.LevelToDisplay <= levelNumber) unlocked.push_back(c.UnitType);
    // Kinds and rows are paired by position: with three rows and two unlocked kinds the third row
    // is hidden, and kinds beyond the last row are not listed.
    for (size_t i = 0; i < _upgradeUis.size(); ++i)
        if (UnitUpgradeUi* row = _upgradeUis[i].Get()) {
            if (i < unlocked.size()) {
                row->ShowUpgrades(unlocked[i]);
            } else {
                row->HideUpgrades();
            }
        }
}

bool UnitUpgradesUi::TryUpgrade(UnitType unitType) {
    PlayerData& data = PlayerData::Instance();
    // Must be read before UpgradeUnit, since the price depends on the level being left.
    const int cost = BalanceManager::Instance()->GetUnitLevelCost(unitType, data.GetUnitLevel(unitType));
    if (data.GetResource(ResourcesManager::CoinId) < cost) return false;
    data.AddResource(ResourcesManager::CoinId, -cost);
    data.UpgradeUnit(unitType);
    // Sent after the new level is stored, so listeners receive that level and not the old one.
    EventBus::Global().Execute(InGameEvents::UnitLevelUpdated, unitType, data.GetUnitLevel(unitType));
    UpdateInformation();
    return true;
}

void UnitUpgradesUi::ClosePanel() {
    GameManager::Instance()->HideUnitUpgradesUi();
}

}  // namespace fl
