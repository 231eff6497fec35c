#include "game/ui/ToastUi.h"

#include "engine/tween/Tweens.h"

namespace fl {

void ToastUi::ShowMessage(const std::string& message) {
    _message = message;
    if (UiText* text = _text.Get()) text->SetText(message);
    ShowView();
    _hide.Kill();  // a new message gets its full time
    Ref<ToastUi> self(this);
    _hide = Tweens::DelayedCall(
        ShownSeconds,
        [self] {
            if (ToastUi* toast = self.Get()) toast->HideView();
        },
        true);
    _hide.SetTarget(this);  // dies with the view
}

}  // namespace fl
