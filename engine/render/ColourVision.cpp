/*
 * Turns sRGB colours into what a viewer with a colour deficiency sees and measures how different
 * two colours look. Both jobs first undo the sRGB curve, because the matrices work on linear
 * light. Simulate then applies the matrix and encodes the result again, while Lab goes on through
 * XYZ and DeltaE takes the straight distance between two Lab points. SimulatePicture follows
 * Simulate's path over a byte picture in place. Nothing is kept between calls.
 */
#include "engine/render/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
    // The matrices can push a channel outside 0..1. Pure green under protanopia gives a linear red
    // of 1.0526, which would encode to about 261 and wrap to 5 in SimulatePicture's byte cast.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Rows of the severity-1 matrices (glm is column-major, so they are transposed on use).
glm::mat3 Matrix(ColourVision::Deficiency d) {
    glm::mat3 rows(1.0f);
    switch (d) {
        case ColourVision::Deficiency::Protanopia:
            rows = {0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                    0.099216f, -0.003882f, -0.048116f, 1.051998f};
            break;
        case ColourVision::Deficiency::Deuteranopia:
            rows = {0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                    0.047413f, -0.011820f, 0.042940f,  0.968881f};
            break;
        case ColourVision::Deficiency::Tritanopia:
            rows = {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                    0.147602f, 0.004733f,  0.691367f,  0.303900f};
            break;
    }
    return glm::transpose(rows);
}

}  // namespace

std::optional<ColourVision::Deficiency> ColourVision::Parse(std::string_view name) {
    for (Deficiency d : kAll) {
        const std::string_view full = Name(d);
        // A shortened name needs five characters or more, so "deuter" matches and "deut" does not.
        // A name longer than the full one fails the comparison.
        if (name == full || (name.size() >= 5 && full.substr(0, name.size()) == name)) return d;
    }
    return std::nullopt;
}

const char* ColourVision::Name(Deficiency d) {
    switch (d) {
        case Deficiency::Protanopia:
            return "protanopia";
        case Deficiency::Deuteranopia:
            return "deuteranopia";
        case Deficiency::Tritanopia:
            return "tritanopia";
    }
    return "";
}

glm::vec3 ColourVision::Simulate(const glm::vec3& srgb, Deficiency d) {
    const glm::vec3 linear(ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z));
    const glm::vec3 seen = Matrix(d) * linear;
    return {ToSrgb(seen.x), ToSrgb(seen.y), ToSrgb(seen.z)};
}

glm::vec3 ColourVision::Lab(const glm::vec3& srgb) {
    const glm::vec3 l(ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z));
    // sRGB to XYZ under D65, relative to the white point.
    const float x = (0.4124f * l.x + 0.3576f * l.y + 0.1805f * l.z) / 0.95047f;
    const float y = 0.2126f * l.x + 0.7152f * l.y + 0.0722f * l.z;
    const float z = (0.0193f * l.x + 0.1192f * l.y + 0.9505f * l.z) / 1.08883f;
    // The straight piece near zero stands in for the cube root, whose slope is infinite there.
    // Black gives 16/116 on all three axes, so L, a and b come out as 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const float fx = f(x), fy = f(y), fz = f(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float ColourVision::DeltaE(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(Lab(a), Lab(b));
}

void ColourVision::SimulatePicture(std::vector<uint8_t>& rgba, Deficiency d) {
    const glm::mat3 m = Matrix(d);
    // A byte has 256 values, so the costly decode runs 256 times instead of three times a pixel.
    float toLinear[256];
    for (int i = 0; i < 256; ++i)
        toLinear[i] = ToLinear(static_cast<float>(i) / 255.0f);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const glm::vec3 seen = m * glm::vec3(toLinear[rgba[i]], toLinear[rgba[i + 1]], toLinear[rgba[i + 2]]);
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>(std::lround(ToSrgb(seen[c]) * 255.0f));
    }
}

}  // namespace fl
