#pragma once
#include <cstdint>
#include <string_view>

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

// The kind's name as code and content write it ("ArmoredKnight").
constexpr std::string_view UnitTypeName(UnitType type) {
    switch (type) {
        case UnitType::General:
            return "General";
        case UnitType::Worker:
            return "Worker";
        case UnitType::Warrior:
            return "Warrior";
        case UnitType::ArmoredKnight:
            return "ArmoredKnight";
        case UnitType::Archer:
            return "Archer";
        case UnitType::HeavyKnight:
            return "HeavyKnight";
        case UnitType::SpearWarrior:
            return "SpearWarrior";
    }
    return "General";
}

}  // namespace fl
