#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/Notification.h"

namespace fl {

class BuildingBase;
class UiText;

// The price panel over a building site; a tap on it buys the building when the player can pay.
class BuildUi : public Component {
  public:
    void Configure(UiText* costText) { _costText = costText; }
    void UpdateInfo();
    void OnBuildClick();
    BuildingBase* Building() const { return _buildingBase.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<UiText> _costText;
    Ref<BuildingBase> _buildingBase;
    Notification<>::Id _builtSubscription = 0;
};

}  // namespace fl
