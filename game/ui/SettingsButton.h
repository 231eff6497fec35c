#pragma once
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The HUD's menu button: it pauses the level and opens the pause menu (settings are in there).
class SettingsButton : public UIViewWrapper {
  public:
    void OnSettingsButtonDown();
};

}  // namespace fl
