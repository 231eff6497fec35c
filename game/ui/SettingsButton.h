#pragma once
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The HUD button that opens the settings view.
class SettingsButton : public UIViewWrapper {
  public:
    void OnSettingsButtonDown();
};

}  // namespace fl
