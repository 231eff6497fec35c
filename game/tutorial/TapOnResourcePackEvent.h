#pragma once
#include "game/tutorial/TutorialEvent.h"

namespace fl {

// The step "tap a resource pack": done at the first change of any resource while it is shown.
// Listens to ResourceChangedEvent while shown.
class TapOnResourcePackEvent : public TutorialEvent {
  public:
    void CompleteStage() override;
    bool CanShow() const override;
    bool AlreadyDone() const override;
    void Show() override;

    void OnResourceChanged(int resourceId, int amount);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fl
