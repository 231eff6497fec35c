/*
 * Converts between cube coordinates, offset rows and world points, and answers distance and
 * neighbour questions. The two-argument constructor passes both values through Held, so results
 * built by it stay within the limit; sums that could overflow before that are done in 64 bits.
 */
#include "game/map/HexCoordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace fl {

namespace {

int Held(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, -HexCoordinates::kLimit, HexCoordinates::kLimit));
}

// Nearest integer, halves to the even one; NaN and points far off any map give 0 or the limit.
float RoundHalfEven(float v) {
    // NaN would pass through clamp unchanged, and converting it to int is undefined.
    if (std::isnan(v)) return 0.0f;
    const float limit = static_cast<float>(HexCoordinates::kLimit);
    return std::clamp(std::nearbyint(v), -limit, limit);
}

}  // namespace

HexCoordinates::HexCoordinates(int cubeX, int cubeZ) : x(Held(cubeX)), z(Held(cubeZ)) {}

HexCoordinates HexCoordinates::FromOffsetCoordinates(int column, int row) {
    // Column 2 of row 3 becomes x = 2 - 1 = 1, z = 3; ToOffsetCoordinates adds the 1 back.
    return {Held(static_cast<int64_t>(column) - row / 2), row};
}

HexCoordinates HexCoordinates::ToOffsetCoordinates(int cubeX, int cubeZ) {
    // The result carries the column in X and the row in Z; its Y means nothing here.
    return {Held(static_cast<int64_t>(cubeX) + cubeZ / 2), cubeZ};
}

HexCoordinates HexCoordinates::FromPosition(const glm::vec3& position, float innerRadius, float outerRadius) {
    // The centre of tile x = 1, z = 2 lies at 4 inner radii east and 3 outer radii north: fx
    // starts at 2, the offset is 1, and fx, fy, fz come out as 1, -3, 2.
    float fx = position.x / (innerRadius * 2.0f);
    float fy = -fx;
    const float offset = position.z / (outerRadius * 3.0f);
    fx -= offset;
    fy -= offset;
    const float fz = -fx - fy;
    float ix = RoundHalfEven(fx), iy = RoundHalfEven(fy), iz = RoundHalfEven(fz);
    // Rounding each part alone can break the zero sum: 0.4, 0.3, -0.7 round to 0, 0, -1. X moved
    // furthest, so it becomes 1.
    if (ix + iy + iz != 0.0f) {
        // The coordinate rounded furthest is the least sure: it follows from the other two.
        const float dx = std::abs(fx - ix), dy = std::abs(fy - iy), dz = std::abs(fz - iz);
        if (dx > dy && dx > dz) {
            ix = -iy - iz;
        } else if (dz > dy) {
            // When Y moved furthest nothing needs mending, as only X and Z are kept.
            iz = -ix - iy;
        }
    }
    return {static_cast<int>(ix), static_cast<int>(iz)};
}

glm::vec3 HexCoordinates::ToPosition(float innerRadius, float outerRadius) const {
    return {(static_cast<float>(x) + static_cast<float>(z) * 0.5f) * innerRadius * 2.0f, 0.0f,
            static_cast<float>(z) * outerRadius * 1.5f};
}

int HexCoordinates::DistanceTo(const HexCoordinates& other) const {
    const int64_t dx = std::abs(static_cast<int64_t>(X()) - other.X());
    const int64_t dy = std::abs(static_cast<int64_t>(Y()) - other.Y());
    const int64_t dz = std::abs(static_cast<int64_t>(Z()) - other.Z());
    // A step changes two coordinates by one, hence the halving: from the origin to (2, -3, 1) is 6
    // / 2 = 3 steps.
    return static_cast<int>((dx + dy + dz) / 2);
}

HexCoordinates HexCoordinates::Neighbour(HexDirection direction) const {
    switch (direction) {
        case HexDirection::NE:
            return {x, z + 1};
        case HexDirection::E:
            return {x + 1, z};
        case HexDirection::SE:
            return {x + 1, z - 1};
        case HexDirection::SW:
            return {x, z - 1};
        case HexDirection::W:
            return {x - 1, z};
        case HexDirection::NW:
            return {x - 1, z + 1};
    }
    // Reached only by a value outside the six directions, which leaves the tile where it is.
    return *this;
}

std::string HexCoordinates::ToString() const {
    return "(" + std::to_string(X()) + ", " + std::to_string(Y()) + ", " + std::to_string(Z()) + ")";
}

std::string HexCoordinates::ToStringOnSeparateLines() const {
    return std::to_string(X()) + "\n" + std::to_string(Y()) + "\n" + std::to_string(Z());
}

int HexCoordinates::GetHashCode() const {
    // Wraps around as 32-bit arithmetic does, without the signed overflow.
    const uint32_t h = static_cast<uint32_t>(X()) * 397u ^ static_cast<uint32_t>(Z());
    return static_cast<int>(h);
}

}  // namespace fl
