#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The level-complete banner: the stars the win earned and the three rules they are given by, each
// marked met or missed, over the next-level and map buttons. The banner takes every touch on the
// screen: nothing under it is reached.
class CompleteLevelUi : public UIViewWrapper {
  public:
    void Configure(Button* nextLevelButton, RectTransform* levelCompleteLabel);
    void ConfigureStars(UiText* stars, std::vector<Ref<UiText>> rules, UiText* note, Button* mapButton);
    void ShowView(bool force = false) override;
    void GoToNextLevel();
    void OpenMap();
    void ShowStars();

  private:
    void ShowLevelComplete();
    Ref<Button> _nextLevelButton;
    Ref<RectTransform> _levelCompleteLabel;
    Ref<UiText> _stars;
    std::vector<Ref<UiText>> _rules;
    Ref<UiText> _note;
    Ref<Button> _mapButton;
};

}  // namespace fl
