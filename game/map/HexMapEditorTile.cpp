/*
 * Works out a tile's column, row and owner afresh on each call, so a repaint shows at once.
 */
#include "game/map/HexMapEditorTile.h"

#include "game/map/HexTile.h"

namespace fl {

TileStatus HexMapEditorTile::Status() const {
    const HexCoordinates offset = HexCoordinates::ToOffsetCoordinates(_hexCoords.X(), _hexCoords.Z());
    const HexTile* tile = GetComponent<HexTile>();
    return {offset.X(), offset.Z(), tile ? tile->PlayerId() : 0};
}

}  // namespace fl
