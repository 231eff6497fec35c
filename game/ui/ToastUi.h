#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiText.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// A short message near the bottom of the screen where the system has no toasts of its own: it fades
// in, stays a moment (real time, so a paused game still reads it) and fades out.
class ToastUi : public UIViewWrapper {
  public:
    static constexpr float ShownSeconds = 2.5f;

    void SetText(UiText* text) { _text = text; }
    void ShowMessage(const std::string& message);
    const std::string& Message() const { return _message; }

  private:
    Ref<UiText> _text;
    std::string _message;
    TweenHandle _hide;
};

}  // namespace fl
