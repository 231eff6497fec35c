#pragma once
#include <memory>

#include "engine/tween/Curve.h"

namespace fl {

// The arc of a thrown pick-up, shared by the templates that use it: x and z ease along the horizontal
// curve, y eases towards YMax + 0.01 along the vertical curve (an up-and-down curve makes the arc).
struct ResourceThrowSettings {
    float Time = 0.6f;
    float YMax = 1.5f;
    std::shared_ptr<const Curve> HorizontalCurve = std::make_shared<const Curve>(Curve::Linear01());
    std::shared_ptr<const Curve> VerticalCurve = std::make_shared<const Curve>(Curve::Linear01());
};

}  // namespace fl
