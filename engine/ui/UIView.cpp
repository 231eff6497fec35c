/*
 * Fades and scales a UI object in and out by moving one progress value between 0 and 1. Show and
 * Hide settle the starting state, pick a direction and apply the first step; Update then advances
 * the value until Finish fixes the end state and calls the callback.
 */
#include "engine/ui/UIView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace fl {

// Once Settle has run, the stored state answers and the object's active flag is no longer asked.
UIView::State UIView::GetState() const {
    if (stateKnown_) return state_;
    return gameObject()->ActiveSelf() ? State::Visible : State::Hidden;
}

UIView::State UIView::Settle() {
    if (!stateKnown_) {
        state_ = GetState();
        progress_ = state_ == State::Visible ? 1.0f : 0.0f;
        stateKnown_ = true;
    }
    return state_;
}

CanvasGroup& UIView::Group() {
    if (auto* g = GetComponent<CanvasGroup>()) return *g;
    return *gameObject()->AddComponent<CanvasGroup>();
}

void UIView::SetDurations(float show, float hide) {
    showDuration_ = std::max(0.0f, show);
    hideDuration_ = std::max(0.0f, hide);
}

void UIView::Show(bool instant) {
    State s = Settle();
    if (s == State::Visible) return;
    // An instant call on a view already showing goes on, so OnShown is called before Show returns.
    if (s == State::Showing && !instant) return;
    state_ = State::Showing;
    if (!gameObject()->ActiveSelf()) gameObject()->SetActive(true);
    if (instant || showDuration_ <= 0.0f) progress_ = 1.0f;
    Apply();
    if (progress_ >= 1.0f) Finish();
}

void UIView::Hide(bool instant) {
    State s = Settle();
    if (s == State::Hidden) return;
    if (s == State::Hiding && !instant) return;
    state_ = State::Hiding;
    if (instant || hideDuration_ <= 0.0f) progress_ = 0.0f;
    Apply();
    if (progress_ <= 0.0f) Finish();
}

void UIView::Update() {
    if (!stateKnown_) return;
    float dt = Time::UnscaledDeltaTime();
    if (state_ == State::Showing) {
        progress_ = std::min(1.0f, progress_ + dt / showDuration_);
    } else if (state_ == State::Hiding) {
        progress_ = std::max(0.0f, progress_ - dt / hideDuration_);
    } else {
        return;
    }
    Apply();
    if ((state_ == State::Showing && progress_ >= 1.0f) || (state_ == State::Hiding && progress_ <= 0.0f))
        Finish();
}

void UIView::Apply() {
    CanvasGroup& g = Group();
    // Ease out when showing, in when hiding: both feel quick at the start.
    float p = progress_;
    // At p = 0.5 a showing view gets 0.75 and, with the default hidden scale of 0.9, scale 0.975;
    // a hiding one gets 0.25 and 0.925.
    float eased = state_ == State::Hiding ? p * p : 1.0f - (1.0f - p) * (1.0f - p);
    g.SetAlpha(eased);
    g.SetInteractable(state_ != State::Hiding);
    // A view on its way out lets touches through to what comes in under it.
    g.SetBlocksTouches(state_ != State::Hiding);
    float scale = hiddenScale_ + (1.0f - hiddenScale_) * eased;
    transform().SetLocalScale({scale, scale, 1.0f});
}

void UIView::Finish() {
    if (state_ == State::Showing) {
        // Set before the callback runs, so a callback that calls Hide finds a Visible view and
        // starts hiding it.
        state_ = State::Visible;
        if (OnShown) OnShown();
    } else if (state_ == State::Hiding) {
        state_ = State::Hidden;
        gameObject()->SetActive(false);
        if (OnHidden) OnHidden();
    }
}

}  // namespace fl
