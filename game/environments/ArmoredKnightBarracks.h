#pragma once
#include "game/environments/UnitProducerBuilding.h"

namespace fl {

// Produces armoured knights into its spot; buildable once any archery stands, and each level once the one
// below does.
class ArmoredKnightBarracks : public UnitProducerBuilding {
  public:
    fl::UnitType ProducedUnitType() const override { return fl::UnitType::ArmoredKnight; }
    bool CanBuild() const override;
};

}  // namespace fl
