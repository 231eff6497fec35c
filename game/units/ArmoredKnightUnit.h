#pragma once
#include "game/units/WarriorUnit.h"

namespace fl {

// A warrior whose level update also sets its agent's speed from its own table.
class ArmoredKnightUnit : public WarriorUnit {
  public:
    fl::UnitType GetUnitType() const override { return fl::UnitType::ArmoredKnight; }

  protected:
    void OnLevelUpdatedInternal(int level) override;
};

}  // namespace fl
