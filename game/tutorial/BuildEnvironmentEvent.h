#pragma once
#include "game/tutorial/TutorialEvent.h"

namespace fl {

class BuildingBase;

// The step "build something": done when the player buys a building (a build restored from the save
// does not count). Listens to BuildingBuilt while shown.
class BuildEnvironmentEvent : public TutorialEvent {
  public:
    void CompleteStage() override;
    bool CanShow() const override;
    bool AlreadyDone() const override;
    void Show() override;

    void OnBuildingBuilt(BuildingBase* building, bool force);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fl
