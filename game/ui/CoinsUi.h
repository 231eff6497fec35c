#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"
#include "game/ui/CounterHolds.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The coin counter. Coins whose icon is still flying to it are held back until it lands.
// Listens to ResourceChangedEvent (coins only).
class CoinsUi : public UIViewWrapper {
  public:
    void SetText(UiText* text) { _goldText = text; }
    void ShowView(bool force = false) override;
    void UpdateInformation();
    UiText* Counter() const { return _goldText.Get(); }
    // Coins collected whose icon is on its way: the counter shows them once Release gives them back.
    void HoldBack(int resourceId, int amount);
    void Release(int resourceId, int amount);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnResourceChanged(int id, int amount);
    Ref<UiText> _goldText;
    CounterHolds _held;
};

}  // namespace fl
