/*
 * Finds the UIView on its own object when first needed and forwards only changes of state; the
 * flag flips even when no view exists.
 */
#include "game/ui/UIViewWrapper.h"

namespace fl {

UIView* UIViewWrapper::GetUIView() {
    if (!_uiView) _uiView = gameObject()->GetComponent<UIView>();
    return _uiView.Get();
}

void UIViewWrapper::ShowView(bool force) {
    if (_shown) return;
    if (UIView* view = GetUIView()) view->Show(force);
    _shown = true;
}

void UIViewWrapper::HideView(bool force) {
    if (!_shown) return;
    if (UIView* view = GetUIView()) view->Hide(force);
    _shown = false;
}

}  // namespace fl
