#pragma once
#include <memory>
#include <string>

#include "engine/tween/Curve.h"
#include "game/base/JsonReader.h"

namespace fl {

// Readers for the kinds of value template files hold, shared by every template family.
class TemplateValues {
  public:
    // A number that must be above zero (durations, radii, periods); anything else keeps the default.
    static float Positive(const JsonReader& r, const std::string& key, float fallback);
    // [{"time": t, "value": v}, …], keys in any order; tangents ("in", "out") are optional and, when no
    // key gives any, come out smooth.
    static std::shared_ptr<const Curve> ReadCurve(const JsonReader& r, const std::string& key,
                                                  const std::shared_ptr<const Curve>& fallback);
};

}  // namespace fl
