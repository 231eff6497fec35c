#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/tween/Curve.h"
#include "game/core/contracts/UnitType.h"
#include "game/units/WarriorUnit.h"

namespace fl {

// The tunable values of the unit templates ("units", "arrow" and "squadLabel" in content/templates.json).
struct UnitTemplateSettings {
    struct Kind {
        std::string Label;            // the kind's display name
        float Radius = 0.35f;         // body and avoidance radius
        float Acceleration = 14.0f;   // units per second squared
        WarriorUnit::Settings Fight;  // fighters only
    };
    // Defaults for every kind; content overrides field by field.
    std::map<fl::UnitType, Kind> Kinds = DefaultKinds();
    float ArrowSpeed = 7.0f;
    std::shared_ptr<const Curve> ArrowYCurve = std::make_shared<const Curve>(std::vector<Keyframe>{
        {0.0f, 0.0f, 2.4f, 2.4f}, {0.5f, 0.6f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.4f, -2.4f}});
    float SquadLabelHeight = 2.2f;  // above the squad's centre, clear of its fighters' health bars

    static std::map<fl::UnitType, Kind> DefaultKinds();
};

}  // namespace fl
