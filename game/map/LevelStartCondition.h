#pragma once
#include "engine/core/Ref.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

class UnitSpot;

// Units to place on a spot when a level starts.
struct LevelStartCondition {
    Ref<UnitSpot> Spot;
    int UnitsCount = 0;
    fl::UnitType UnitType = fl::UnitType::Warrior;
};

}  // namespace fl
