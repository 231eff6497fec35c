#pragma once
#include <cstdint>

namespace fl {

// Kinds of units. The values are stored in the save file and key the balance tables, so never renumber.
enum class UnitType : int32_t {
    General = 0,  // no unit class uses it; the default of the base class
    Worker = 1,
    Warrior = 2,
    ArmoredKnight = 3,
    Archer = 4,
    HeavyKnight = 5,
    SpearWarrior = 6,
};

}  // namespace fl
