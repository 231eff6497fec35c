#pragma once
#include "game/environments/UnitProducerBuilding.h"

namespace fl {

// Produces archers into its spot; buildable once any barracks stands, and each level once the one below does.
class Archery : public UnitProducerBuilding {
  public:
    fl::UnitType ProducedUnitType() const override { return fl::UnitType::Archer; }
    bool CanBuild() const override;
};

}  // namespace fl
