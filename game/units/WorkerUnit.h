#pragma once
#include "game/units/Unit.h"

namespace fl {

// A worker: walks to a harvestable object of a resource hub and works it. Its work clip's strike frame
// comes through the animator proxy; each strike is told to the hubs, which count and pay it.
// Raises OnUnitResourceStrikeAnimation at each strike.
class WorkerUnit : public Unit {
  public:
    fl::UnitType GetUnitType() const override { return fl::UnitType::Worker; }
    void SetWorkType(int workType) { _workType = workType; }
    int WorkType() const { return _workType; }
    void OnResourceStrikeAnimation();

  protected:
    void OnUpdate() override;
    void UpdateAnimator() override;

  private:
    int _workType = 0;
};

}  // namespace fl
