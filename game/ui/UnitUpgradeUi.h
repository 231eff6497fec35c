#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

class Button;
class UiImage;
class UiText;
class UnitUpgradesUi;

// One row of the upgrades panel: a unit kind's name, level, health, damage and the next upgrade's
// price, with a button usable only while the coins cover it.
class UnitUpgradeUi : public Component {
  public:
    struct Fields {
        Ref<UiText> unitNameText, levelText, healthText, damageText, upgradeCostText;
        Ref<Button> upgradeButton;
        Ref<UiImage> upgradeButtonBackground;
        glm::vec4 disableColor{0.35f, 0.35f, 0.38f, 1.0f};
    };
    void Configure(const Fields& fields) { _fields = fields; }

    void Initialize(UnitUpgradesUi* owner);
    void ShowUpgrades(fl::UnitType unitType);
    void UpdateInfo();
    void OnUpgrade();
    void HideUpgrades();

    fl::UnitType ShownUnitType() const { return _unitType; }
    int CurrentLevel() const { return _currentLevel; }
    const Fields& GetFields() const { return _fields; }

  private:
    Fields _fields;
    glm::vec4 _enableColor{1.0f};
    fl::UnitType _unitType = fl::UnitType::Warrior;
    int _currentLevel = 1;
    Ref<UnitUpgradesUi> _unitUpgradesUi;
    bool _initialized = false;
};

}  // namespace fl
