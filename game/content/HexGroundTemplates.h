#pragma once
#include <memory>

namespace fl {

class GameObject;
class HexTile;
class Mesh;

// The hex ground's tile: a flat six-sided slab, its top just over the grass, and six border strips
// along the inside of its edges, hidden until the tile's border shows them.
class HexGroundTemplates {
  public:
    // Tiles this much smaller than their cell leave a seam between them, so the grid reads.
    static constexpr float kTileFill = 0.96f;
    static constexpr float kTopY = 0.012f;

    static HexTile* MakeHexTile(float outerRadius, GameObject* parent = nullptr);
    // The slab of a tile that size (shared between the tiles of one ground).
    static std::shared_ptr<const Mesh> TileMesh(float outerRadius);
};

}  // namespace fl
