#pragma once
#include "game/map/HexDirection.h"

namespace fl {

// Turning around a tile: one step (Next, Previous), two steps (Next2, Previous2) or half a turn.
class HexDirectionExtensions {
  public:
    static HexDirection Opposite(HexDirection direction);
    static HexDirection Previous(HexDirection direction);
    static HexDirection Next(HexDirection direction);
    static HexDirection Previous2(HexDirection direction);
    static HexDirection Next2(HexDirection direction);
};

}  // namespace fl
