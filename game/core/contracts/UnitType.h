#pragma once
#include <cstdint>
#include <optional>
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

// The kind a name written by UnitTypeName stands for; none for any other text (case matters).
constexpr std::optional<UnitType> ParseUnitType(std::string_view name) {
    for (UnitType type : {UnitType::General, UnitType::Worker, UnitType::Warrior, UnitType::ArmoredKnight,
                          UnitType::Archer, UnitType::HeavyKnight, UnitType::SpearWarrior})
        if (UnitTypeName(type) == name) return type;
    return std::nullopt;
}

}  // namespace fl
