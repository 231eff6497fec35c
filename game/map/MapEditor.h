#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/map/HexCoordinates.h"

namespace fl {

class HexTile;

// Lays a hex ground out: a grid of tiles, `_size` columns by rows in offset coordinates (odd rows half
// a tile east), each made by the tile template under the display object, linked to its neighbours and
// painted; in editing mode tiles can be painted with the current owner. The row 0 runs along the display
// object's local z = 0, column 0 at x = 0.
class MapEditor : public Component {
  public:
    // Makes one tile under the parent; null when it cannot.
    using TileTemplate = std::function<HexTile*(GameObject* parent)>;
    // A ground of millions of tiles would take all memory: sizes are held to this many per side.
    static constexpr int kMaxSide = 256;

    void Configure(float hexOuterRadius, glm::ivec2 size, GameObject* displayTransform,
                   TileTemplate tileTemplate);

    float HexOuterRadius() const { return _hexOuterRadius; }
    float HexInnerRadius() const { return _hexOuterRadius * 0.8660254f; }
    glm::ivec2 Size() const { return _size; }
    bool EditMap() const { return _editMap; }
    void SetEditMap(bool editMap) { _editMap = editMap; }
    int CurrentPlayerId() const { return _currentPlayerId; }
    void SetCurrentPlayerId(int playerId) { _currentPlayerId = playerId; }

    // Replaces the tiles laid out before with a new grid, every tile the current owner's, linked and
    // bordered.
    void CreateMap();
    const std::vector<Ref<HexTile>>& DisplayedCells() const { return _displayedCells; }
    HexTile* GetTile(const HexCoordinates& coords) const;
    HexTile* GetTileAt(const glm::vec3& worldPosition) const;

    // In editing mode, gives the tile to the current owner and redraws the borders around it; false when
    // editing is off or there is no such tile.
    bool PaintTile(const HexCoordinates& coords);
    bool PaintAt(const glm::vec3& worldPosition);

    // The shortest way over linked tiles, from `from` to `to` both included; empty when there is none.
    // Writes the search bookkeeping (Distance, PathFrom, priorities) of the tiles it reaches.
    std::vector<HexTile*> FindPath(HexTile* from, HexTile* to) const;

  private:
    float _hexOuterRadius = 10.0f;
    glm::ivec2 _size{0, 0};
    std::vector<Ref<HexTile>> _displayedCells;
    Ref<GameObject> _displayTransform;
    bool _editMap = false;
    int _currentPlayerId = 0;
    TileTemplate _tileTemplate;
    std::unordered_map<HexCoordinates, size_t> _cellIndex;  // place in _displayedCells
};

}  // namespace fl
