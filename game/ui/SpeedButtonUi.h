#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The HUD's 1× / 2× switch for the level in play; the pace is kept in the comforts.
// Raises and listens to no events.
class SpeedButtonUi : public UIViewWrapper {
  public:
    void Configure(UiText* text) { _text = text; }
    void ShowView(bool force = false) override;
    void OnTap();
    void Refresh();

  private:
    Ref<UiText> _text;
};

}  // namespace fl
