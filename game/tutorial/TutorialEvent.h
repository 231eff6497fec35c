#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace fl {

// One step of the tutorial: a marker on the map that stays inactive (unseen and deaf) until the
// TutorialManager shows it, then draws the camera to itself and waits for its action. Steps are
// ordered by their number; the hint text is what the HUD says while the step is shown.
class TutorialEvent : public Component {
  public:
    void Configure(int stepNumber, std::string hint) {
        _stepNumber = stepNumber;
        _hint = std::move(hint);
    }
    int StepNumber() const { return _stepNumber; }
    const std::string& Hint() const { return _hint; }
    bool Shown() const { return _shown; }

    virtual void CompleteStage();
    virtual bool CanShow() const { return true; }
    // Whether the step's action has been done before the step could show (the only pack tapped during the
    // opening flight, the building bought early or on an earlier visit): waiting for it again would leave
    // the player stuck until Skip.
    virtual bool AlreadyDone() const { return false; }
    virtual void Show();
    virtual void Hide();

  protected:
    // Shows the step and pulls the camera to it after `seconds` of real time.
    void ShowAndPullCamera(float seconds);
    virtual void OnCameraPulled() {}

    TweenHandle _delayedCall;

  private:
    int _stepNumber = 1;
    std::string _hint;
    bool _shown = false;
};

}  // namespace fl
