#pragma once
#include "game/units/WarriorUnit.h"

namespace fl {

// A warrior whose level update also sets its agent's speed from its own table.
class HeavyKnightUnit : public WarriorUnit {
  public:
    fl::UnitType GetUnitType() const override { return fl::UnitType::HeavyKnight; }

  protected:
    void OnLevelUpdatedInternal(int level) override;
};

}  // namespace fl
