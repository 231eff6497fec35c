/*
 * Maps linear progress to eased progress, and converts ease names to enum values and back.
 * Evaluate settles both ends first, so the formulas only see t strictly between 0 and 1. Many
 * families are written once, in their In form, and get Out and InOut by mirroring through OutOf
 * and InOutOf; others have direct formulas. The name lookups use an enum value as an index into
 * kNames.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace fl {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas, the last three lifted so that neighbours meet at 1. Since n is d squared, the
// first reaches 1 at t = 1/d; the second starts there at 0.25 + 0.75 = 1 and dips to 0.75. The
// later dips are shallower, at 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The elastic family with the usual period of 0.3 (0.45 for in-out).
float InElastic(float t) {
    // The formula alone gives about -0.0005 at t = 0, so the ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float p = 0.3f;
    // The shift by p / 4 is a quarter wave: at t = 1 the sine is -1, which brings the curve to 1.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t - 1.0f - p / 4.0f) * 2.0f * kPi / p);
}
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float p = 0.3f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4.0f) * 2.0f * kPi / p) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float p = 0.45f;
    // At t = 0.5 the wave is -1, so both halves below give 0.5 and join without a jump.
    const float wave = std::sin((2.0f * t - 1.0f - p / 4.0f) * 2.0f * kPi / p);
    if (t < 0.5f) return -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * wave;
    return 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) * wave + 1.0f;
}

// InOut built from In: the first half runs In at double speed, the second half mirrors it.
template <class F>
float InOutOf(F in, float t) {
    // With a square as In, 0.25 gives 0.5² * 0.5 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
// Plays In backwards and upside down: a square at 0.25 gives 1 - 0.75² = 0.4375.
template <class F>
float OutOf(F in, float t) {
    return 1.0f - in(1.0f - t);
}

float InPower(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

// Must keep the order of Ease, because FromName casts an index straight to the enum and Name does
// the reverse. A new ease needs its entry at the same place in both, and a larger array size.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    const float s = overshoot;
    auto inSine = [](float x) { return 1.0f - std::cos(x * kPi / 2.0f); };
    // Without the test, x = 0 would read 2^-10 instead of 0.
    auto inExpo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); };
    // The max keeps a rounding error near x = 1 from reaching the square root as a negative
    // number.
    auto inCirc = [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); };
    auto inBack = [s](float x) { return (s + 1.0f) * x * x * x - s * x * x; };
    // InOutOf halves the curve and so its dip. With the default overshoot the factor 1.525 deepens
    // the dip from about 0.1 to 0.2, so it is 0.1 again once halved.
    auto inBackInOut = [s](float x) {
        const float c = s * 1.525f;
        return (c + 1.0f) * x * x * x - c * x * x;
    };
    auto inBounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    auto pow2 = [](float x) { return InPower(x, 2); };
    auto pow3 = [](float x) { return InPower(x, 3); };
    auto pow4 = [](float x) { return InPower(x, 4); };
    auto pow5 = [](float x) { return InPower(x, 5); };

    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return pow2(t);
        case Ease::OutQuad:
            return OutOf(pow2, t);
        case Ease::InOutQuad:
            return InOutOf(pow2, t);
        case Ease::InCubic:
            return pow3(t);
        case Ease::OutCubic:
            return OutOf(pow3, t);
        case Ease::InOutCubic:
            return InOutOf(pow3, t);
        case Ease::InQuart:
            return pow4(t);
        case Ease::OutQuart:
            return OutOf(pow4, t);
        case Ease::InOutQuart:
            return InOutOf(pow4, t);
        case Ease::InQuint:
            return pow5(t);
        case Ease::OutQuint:
            return OutOf(pow5, t);
        case Ease::InOutQuint:
            return InOutOf(pow5, t);
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            // Just below t = 1 this still reads about 0.999; the early return supplies the exact
            // 1.
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return InOutOf(inExpo, t);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return OutOf(inCirc, t);
        case Ease::InOutCirc:
            return InOutOf(inCirc, t);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return OutOf(inBack, t);
        case Ease::InOutBack:
            return InOutOf(inBackInOut, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutOf(inBounce, t);
    }
    // Reached only by a value outside the enum, which then moves linearly, in line with the
    // fallback in Name.
    return t;
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view candidate = kNames[i];
        // Equal lengths let the loop below index both strings with one counter.
        if (candidate.size() != name.size()) continue;
        bool same = true;
        // The casts matter: tolower is undefined for a negative char, which bytes beyond ASCII can
        // be.
        for (size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) ==
                   std::tolower(static_cast<unsigned char>(candidate[c]));
        if (same) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view Easing::Name(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : "Linear";
}

}  // namespace fl
