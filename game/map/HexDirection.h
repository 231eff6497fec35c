#pragma once

namespace fl {

// The six neighbours of a pointy-topped hex tile, clockwise from the north-east.
enum class HexDirection { NE = 0, E = 1, SE = 2, SW = 3, W = 4, NW = 5 };

inline constexpr int kHexDirectionCount = 6;

}  // namespace fl
