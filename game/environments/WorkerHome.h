#pragma once
#include "game/environments/UnitProducerBuilding.h"

namespace fl {

// Produces workers into its worker spot. Unlike the fighters' producers it keeps working after the
// level's end and whatever its stage, and its timer starts over whenever it cannot produce.
class WorkerHome : public UnitProducerBuilding {
  public:
    void SetUnitType(fl::UnitType unitType) { _unitType = unitType; }
    fl::UnitType ProducedUnitType() const override { return _unitType; }
    bool CanBuild() const override;

  protected:
    void Update() override;
    bool CanProduce() const override;

  private:
    fl::UnitType _unitType = fl::UnitType::Worker;
};

}  // namespace fl
