/*
 * Shows, hides and paints the edge renderers of one tile by side flag. Slots pairs each flag with
 * its renderer, and both SetSides and SetMaterial walk those pairs. An edge without a renderer is
 * skipped, so a tile may have fewer than six.
 */
#include "game/map/HexTileBorder.h"

#include "engine/render/MeshRenderer.h"

namespace fl {

void HexTileBorder::Configure(const Edges& edges) {
    _leftBorder = edges.left;
    _rightBorder = edges.right;
    _leftTopBorder = edges.leftTop;
    _rightTopBorder = edges.rightTop;
    _leftBottomBorder = edges.leftBottom;
    _rightBottomBorder = edges.rightBottom;
}

// Gives pointers to this component's own fields, so the result must not outlive it. A side added
// here needs a case in Edge too.
std::array<std::pair<HexTileSides, Ref<MeshRenderer>*>, 6> HexTileBorder::Slots() {
    return {{{HexTileSides::Left, &_leftBorder},
             {HexTileSides::Right, &_rightBorder},
             {HexTileSides::TopLeft, &_leftTopBorder},
             {HexTileSides::TopRight, &_rightTopBorder},
             {HexTileSides::BottomLeft, &_leftBottomBorder},
             {HexTileSides::BottomRight, &_rightBottomBorder}}};
}

// Replaces what was shown before: with Right | TopLeft (2 + 4 = 6) those two edges turn on and the
// other four turn off.
void HexTileBorder::SetSides(HexTileSides sides) {
    for (auto [side, edge] : Slots())
        if (MeshRenderer* r = edge->Get()) r->gameObject()->SetActive(HasSide(sides, side));
}

void HexTileBorder::SetMaterial(const std::shared_ptr<Material>& material) {
    for (auto& slot : Slots())
        if (MeshRenderer* r = slot.second->Get()) r->SetSharedMaterial(material);
}

// Expects a single flag; a combination such as Left | Right matches no case and gives null, as
// None does.
MeshRenderer* HexTileBorder::Edge(HexTileSides side) const {
    switch (side) {
        case HexTileSides::Left:
            return _leftBorder.Get();
        case HexTileSides::Right:
            return _rightBorder.Get();
        case HexTileSides::TopLeft:
            return _leftTopBorder.Get();
        case HexTileSides::TopRight:
            return _rightTopBorder.Get();
        case HexTileSides::BottomLeft:
            return _leftBottomBorder.Get();
        case HexTileSides::BottomRight:
            return _rightBottomBorder.Get();
        default:
            return nullptr;
    }
}

}  // namespace fl
