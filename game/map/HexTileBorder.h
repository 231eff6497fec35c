#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/map/HexTileSides.h"

namespace fl {

class Material;
class MeshRenderer;

// The six edge meshes of a tile, each shown only while its side is set, all in one shared material.
class HexTileBorder : public Component {
  public:
    struct Edges {
        MeshRenderer* left = nullptr;
        MeshRenderer* right = nullptr;
        MeshRenderer* leftTop = nullptr;
        MeshRenderer* rightTop = nullptr;
        MeshRenderer* leftBottom = nullptr;
        MeshRenderer* rightBottom = nullptr;
    };
    void Configure(const Edges& edges);

    void SetSides(HexTileSides sides);
    void SetMaterial(const std::shared_ptr<Material>& material);

    // The renderer of one edge (null when it was not given or is gone).
    MeshRenderer* Edge(HexTileSides side) const;

  private:
    // In the order of the side flags: Left, Right, TopLeft, TopRight, BottomLeft, BottomRight.
    std::array<std::pair<HexTileSides, Ref<MeshRenderer>*>, 6> Slots();

    Ref<MeshRenderer> _leftBorder;
    Ref<MeshRenderer> _rightBorder;
    Ref<MeshRenderer> _leftTopBorder;
    Ref<MeshRenderer> _rightTopBorder;
    Ref<MeshRenderer> _leftBottomBorder;
    Ref<MeshRenderer> _rightBottomBorder;
};

}  // namespace fl
