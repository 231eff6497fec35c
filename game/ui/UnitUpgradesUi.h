#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/contracts/UnitType.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

class UnitUpgradeUi;

// The upgrades panel: a row per unit kind unlocked so far (in the order of its conditions), each with
// the kind's numbers and the price of its next level in coins. Rows follow the coins live.
// Listens to ResourceChangedEvent; raises UnitLevelUpdated after an upgrade.
class UnitUpgradesUi : public UIViewWrapper {
  public:
    struct UnitsUpgradesCondition {
        fl::UnitType UnitType = fl::UnitType::Warrior;
        int LevelToDisplay = 1;  // listed once the player's level number reaches it
    };
    // The rows are readied here too: the panel may have woken before it was given them.
    void Configure(std::vector<UnitsUpgradesCondition> conditions, std::vector<Ref<UnitUpgradeUi>> rows);

    void ShowView(bool force = false) override;
    void UpdateInformation();
    // False when the coins do not cover the next level.
    bool TryUpgrade(fl::UnitType unitType);
    void ClosePanel();
    const std::vector<Ref<UnitUpgradeUi>>& Rows() const { return _upgradeUis; }

  protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnResourceChanged(int resourceId, int amount);

    std::vector<UnitsUpgradesCondition> _conditions;
    std::vector<Ref<UnitUpgradeUi>> _upgradeUis;
};

}  // namespace fl
