/*
 * Turns a direction by adding steps to its number and wrapping at six, which relies on
 * HexDirection being numbered around the tile without gaps.
 */
#include "game/map/HexDirectionExtensions.h"

namespace fl {

namespace {

HexDirection Turned(HexDirection direction, int steps) {
    const int d = static_cast<int>(direction);
    // A remainder keeps the sign of a negative number, hence the second round: NE turned by -1
    // gives -1, then 5, which is NW.
    return static_cast<HexDirection>(((d + steps) % kHexDirectionCount + kHexDirectionCount) %
                                     kHexDirectionCount);
}

}  // namespace

HexDirection HexDirectionExtensions::Opposite(HexDirection direction) {
    return Turned(direction, 3);
}

HexDirection HexDirectionExtensions::Previous(HexDirection direction) {
    return Turned(direction, -1);
}

HexDirection HexDirectionExtensions::Next(HexDirection direction) {
    return Turned(direction, 1);
}

HexDirection HexDirectionExtensions::Previous2(HexDirection direction) {
    return Turned(direction, -2);
}

HexDirection HexDirectionExtensions::Next2(HexDirection direction) {
    return Turned(direction, 2);
}

}  // namespace fl
