#pragma once
#include <cstdint>

namespace fl {

// What a unit is doing. The order matters: statuses below MovingToFight count as out of any fight.
enum class UnitStatus : int32_t {
    ReadyForMove = 0,
    MovingToPlace = 1,
    MovingToFight = 2,
    MovingToWork = 3,
    Working = 4,
    Fighting = 5,
};

}  // namespace fl
