#pragma once

namespace fl {

// What the hex editing mode tells of a tile: its place as the level file writes it and its owner.
struct TileStatus {
    int column = 0;
    int row = 0;
    int owner = 0;
};

}  // namespace fl
