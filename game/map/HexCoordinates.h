#pragma once
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "game/map/HexDirection.h"

namespace fl {

// A tile's place on the pointy-topped hex grid in cube coordinates: X + Y + Z = 0, Y derived. Rows of
// tiles run west to east; each row is Z, and world z grows 1.5 outer radii per row. Values past
// ±kLimit are held at it, so arithmetic on coordinates never overflows.
class HexCoordinates {
  public:
    static constexpr int kLimit = 1 << 24;

    constexpr HexCoordinates() = default;
    HexCoordinates(int cubeX, int cubeZ);

    int X() const { return x; }
    int Y() const { return -x - z; }
    int Z() const { return z; }

    // Offset coordinates (column, row), rows shifted half a tile east every other row; the halving
    // truncates toward zero, as it always has for the levels laid out with it.
    static HexCoordinates FromOffsetCoordinates(int column, int row);
    static HexCoordinates ToOffsetCoordinates(int cubeX, int cubeZ);
    // The tile containing a world point (its height ignored); a point on an edge or a corner gets one of
    // the tiles that meet there.
    static HexCoordinates FromPosition(const glm::vec3& position, float innerRadius, float outerRadius);
    // The tile's centre on the ground (y = 0).
    glm::vec3 ToPosition(float innerRadius, float outerRadius) const;

    int DistanceTo(const HexCoordinates& other) const;
    HexCoordinates Neighbour(HexDirection direction) const;

    std::string ToString() const;
    std::string ToStringOnSeparateLines() const;
    int GetHashCode() const;

    bool operator==(const HexCoordinates& other) const { return x == other.x && z == other.z; }
    bool operator!=(const HexCoordinates& other) const { return !(*this == other); }

  private:
    int x = 0;
    int z = 0;
};

}  // namespace fl

template <>
struct std::hash<fl::HexCoordinates> {
    size_t operator()(const fl::HexCoordinates& c) const noexcept {
        return static_cast<size_t>(static_cast<unsigned>(c.GetHashCode()));
    }
};
