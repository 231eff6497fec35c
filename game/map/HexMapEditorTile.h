#pragma once
#include "engine/core/Component.h"
#include "game/map/HexCoordinates.h"
#include "game/map/TileStatus.h"

namespace fl {

// Marks a tile of a ground being edited: the cell it stands for, which the level file names by column
// and row.
class HexMapEditorTile : public Component {
  public:
    void SetHexCoords(const HexCoordinates& coords) { _hexCoords = coords; }
    const HexCoordinates& HexCoords() const { return _hexCoords; }
    // Its column and row and the owner of the tile on the same object (0 without one).
    TileStatus Status() const;

  private:
    HexCoordinates _hexCoords;
};

}  // namespace fl
