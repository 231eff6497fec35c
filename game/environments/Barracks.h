#pragma once
#include "game/environments/UnitProducerBuilding.h"

namespace fl {

// Produces warriors into its spot. Its level 1 can always be built; each further level once the one below
// stands.
class Barracks : public UnitProducerBuilding {
  public:
    fl::UnitType ProducedUnitType() const override { return fl::UnitType::Warrior; }
    bool CanBuild() const override;
};

}  // namespace fl
