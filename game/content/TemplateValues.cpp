#include "game/content/TemplateValues.h"

#include <cmath>

namespace fl {

float TemplateValues::Positive(const JsonReader& r, const std::string& key, float fallback) {
    const float v = r.Float(key, fallback);
    // Sizes, speeds and times of a phone game's pieces: far below this, and a bigger one would only
    // overflow what the physics and the navmesh make of it.
    constexpr float kLargest = 10000.0f;
    if (std::isfinite(v) && v > 0.0f && v <= kLargest) return v;
    r.Problem(key, "expected a number above 0 and at most 10000");
    return fallback;
}

std::shared_ptr<const Curve> TemplateValues::ReadCurve(const JsonReader& r, const std::string& key,
                                                       const std::shared_ptr<const Curve>& fallback) {
    if (!r.Has(key)) return fallback;
    std::vector<Keyframe> keys;
    bool tangents = false;
    bool broken = false;
    r.ForEach(key, [&](const JsonReader& k) {
        if (!k.IsObject()) {
            k.Problem("", "expected a key like {\"time\": 0, \"value\": 0}");
            broken = true;
            return;
        }
        k.AllowOnly({"time", "value", "in", "out"});
        tangents = tangents || k.Has("in") || k.Has("out");
        keys.push_back({k.Float("time", 0.0f, true), k.Float("value", 0.0f, true), k.Float("in", 0.0f),
                        k.Float("out", 0.0f)});
    });
    if (broken) return fallback;
    if (keys.size() < 2) {
        r.Problem(key, "expected a list of at least two keys");
        return fallback;
    }
    Curve curve(std::move(keys));
    if (!tangents) curve.SmoothTangents();
    return std::make_shared<const Curve>(std::move(curve));
}

}  // namespace fl
