#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The coin counter.
// Listens to ResourceChangedEvent (coins only).
class CoinsUi : public UIViewWrapper {
  public:
    void SetText(UiText* text) { _goldText = text; }
    void ShowView(bool force = false) override;
    void UpdateInformation();
    UiText* Counter() const { return _goldText.Get(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnResourceChanged(int id, int amount);
    Ref<UiText> _goldText;
};

}  // namespace fl
