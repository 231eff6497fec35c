#pragma once
#include "game/map/HexDirection.h"

namespace fl {

// The six edges of a pointy-topped tile as flags: a border shows the edges whose flag is set.
enum class HexTileSides {
    None = 0,
    Left = 1,
    Right = 2,
    TopLeft = 4,
    TopRight = 8,
    BottomLeft = 16,
    BottomRight = 32,
};

constexpr HexTileSides operator|(HexTileSides a, HexTileSides b) {
    return static_cast<HexTileSides>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr HexTileSides operator&(HexTileSides a, HexTileSides b) {
    return static_cast<HexTileSides>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr HexTileSides& operator|=(HexTileSides& a, HexTileSides b) {
    return a = a | b;
}
constexpr bool HasSide(HexTileSides sides, HexTileSides side) {
    return (sides & side) != HexTileSides::None;
}

// The edge a tile shares with its neighbour in that direction.
constexpr HexTileSides SideFacing(HexDirection direction) {
    switch (direction) {
        case HexDirection::NE:
            return HexTileSides::TopRight;
        case HexDirection::E:
            return HexTileSides::Right;
        case HexDirection::SE:
            return HexTileSides::BottomRight;
        case HexDirection::SW:
            return HexTileSides::BottomLeft;
        case HexDirection::W:
            return HexTileSides::Left;
        case HexDirection::NW:
            return HexTileSides::TopLeft;
    }
    return HexTileSides::None;
}

}  // namespace fl
