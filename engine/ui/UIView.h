#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace fl {

class CanvasGroup;

// A piece of UI that comes and goes: Show and Hide, instantly or animated (a fade with a slight
// scale), on unscaled time so that views still move while the game is paused.
//
// States: Hidden → Showing → Visible → Hiding → Hidden. Show on a Visible or Showing view and Hide on
// a Hidden or Hiding one change nothing (an instant call finishes a running animation at once); Show
// while Hiding (or Hide while Showing) turns back from where the animation is. A hidden view's object
// is inactive, so it neither draws, takes touches nor runs its components; while hiding it takes no
// touches. A view starts Visible when its object is active, Hidden otherwise. Uses (or adds) a
// CanvasGroup on its object and animates the object's scale.
class UIView : public Component {
  public:
    enum class State { Hidden, Showing, Visible, Hiding };

    void Show(bool instant = false);
    void Hide(bool instant = false);
    State GetState() const;
    bool IsVisible() const { return GetState() == State::Visible || GetState() == State::Showing; }
    bool IsHidden() const { return GetState() == State::Hidden || GetState() == State::Hiding; }
    // 0 hidden … 1 shown.
    float Progress() const { return progress_; }

    void SetDurations(float show, float hide);
    void SetHiddenScale(float scale) { hiddenScale_ = scale; }

    // Called once each time a show or hide animation (or instant call) completes.
    std::function<void()> OnShown;
    std::function<void()> OnHidden;

  protected:
    void Update() override;

  private:
    State Settle();  // fixes the starting state on first use
    CanvasGroup& Group();
    void Apply();
    void Finish();

    State state_ = State::Visible;
    bool stateKnown_ = false;  // until first used, the object's activity says
    float progress_ = 1.0f;
    float showDuration_ = 0.25f;
    float hideDuration_ = 0.2f;
    float hiddenScale_ = 0.9f;
};

}  // namespace fl
