#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The HUD's line for a shown tutorial step: what to do, and the "Skip" button that ends the tutorial.
// Raises and listens to no events.
class TutorialUi : public UIViewWrapper {
  public:
    void Configure(UiText* hintText) { _hintText = hintText; }
    void SetSkipAction(std::function<void()> skip) { _skip = std::move(skip); }

    void ShowHint(const std::string& hint);
    void OnSkipButtonClick();
    std::string HintText() const;

  private:
    Ref<UiText> _hintText;
    std::function<void()> _skip;
};

}  // namespace fl
