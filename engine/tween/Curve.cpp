/*
 * Keeps the keys sorted by time so that Evaluate can find its segment by binary search. The
 * constructor and AddKey both pass keys through Sanitize, so the arithmetic starts from finite
 * numbers. SmoothTangents works on the keys present, so a key added later keeps its own tangents
 * until it is called again.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {

bool Sanitize(Keyframe& k) {
    if (!std::isfinite(k.time) || !std::isfinite(k.value)) return false;
    if (!std::isfinite(k.inTangent)) k.inTangent = 0.0f;
    if (!std::isfinite(k.outTangent)) k.outTangent = 0.0f;
    return true;
}

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys, Interpolation interpolation) : interpolation_(interpolation) {
    keys_.reserve(keys.size());
    for (Keyframe& k : keys)
        if (Sanitize(k)) keys_.push_back(k);
    // The sort is stable, so keys at the same time keep their given order and form a step.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

Curve Curve::Linear01() {
    return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}
Curve Curve::EaseInOut01() {
    return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

void Curve::AddKey(Keyframe key) {
    if (!Sanitize(key)) return;
    // Goes after any keys of equal time, matching the constructor's order.
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey), key);
}

void Curve::SmoothTangents() {
    const size_t n = keys_.size();
    if (n < 2) return;
    auto slope = [&](size_t a, size_t b) {
        const float dt = keys_[b].time - keys_[a].time;
        return dt > 0.0f ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
    };
    for (size_t i = 0; i < n; ++i) {
        // Points (0, 0), (1, 2), (2, 2) get slopes 2, 1 and 0.
        const float s = i == 0 ? slope(0, 1) : i + 1 == n ? slope(n - 2, n - 1) : slope(i - 1, i + 1);
        keys_[i].inTangent = keys_[i].outTangent = s;
    }
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads the start
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`; the segment is [right - 1, right].
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, EarlierKey);
    const Keyframe& b = *right;
    const Keyframe& a = *(right - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float u = (time - a.time) / dt;
    if (interpolation_ == Interpolation::Linear) return a.value + (b.value - a.value) * u;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    // Tangents are slopes per unit of time, hence the factor dt. EaseInOut01 at 0.25 gives h01 =
    // 0.15625, which is the result.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace fl
