/*
 * Declares a view that plays an entrance when it goes from hidden to shown; Configure has to come
 * before the first show, which uses the label and button.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The level-complete banner with its next-level button.
class CompleteLevelUi : public UIViewWrapper {
  public:
    void Configure(Button* nextLevelButton, RectTransform* levelCompleteLabel);
    void ShowView(bool force = false) override;
    void GoToNextLevel();

  private:
    void ShowLevelComplete();
    Ref<Button> _nextLevelButton;
    Ref<RectTransform> _levelCompleteLabel;
};

}  // namespace fl
