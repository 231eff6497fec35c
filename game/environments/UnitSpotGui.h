#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class Button;
class UiText;
class UnitSpot;

// The spot's small panel: fight and walking indicators, and the buy button with the price of the
// spot's production. The button shows only while a purchase can go through to a built building: a busy
// spot shows its busy marker instead. It says "bought" while a paid production is still being made.
class UnitSpotGui : public Component {
  public:
    void Configure(UiText* cost, GameObject* fightIndicator, GameObject* walkingIndicator, Button* button) {
        _cost = cost;
        _fightIndicator = fightIndicator;
        _walkingIndicator = walkingIndicator;
        _button = button;
    }
    void UpdateInformation();
    void TryToBuyUnits();
    Button* BuyButton() const { return _button.Get(); }
    UiText* CostText() const { return _cost.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override { UpdateInformation(); }
    void Update() override { UpdateInformation(); }

  private:
    static void Switch(const Ref<GameObject>& object, bool shown);

    Ref<UiText> _cost;
    Ref<GameObject> _fightIndicator;
    Ref<GameObject> _walkingIndicator;
    Ref<Button> _button;
    Ref<UnitSpot> _unitSpot;
    int _shownBuiltCount = -1;  // the built count the price text was made for
    bool _shownBought = false;  // and whether it said the production was bought
};

}  // namespace fl
