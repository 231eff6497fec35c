/*
 * Writes the hint before showing the view, and hands a Skip tap to the stored action if one is
 * set.
 */
#include "game/tutorial/TutorialUi.h"

namespace fl {

void TutorialUi::ShowHint(const std::string& hint) {
    if (UiText* text = _hintText.Get()) text->SetText(hint);
    ShowView();
}

void TutorialUi::OnSkipButtonClick() {
    if (_skip) _skip();
}

std::string TutorialUi::HintText() const {
    const UiText* text = _hintText.Get();
    return text ? text->Text() : std::string();
}

}  // namespace fl
