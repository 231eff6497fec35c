/*
 * Keeps a hex tile's owner and its links to the neighbouring tiles, and turns them into the
 * colours and border sides that are drawn. Setting an owner recolours the body and the border at
 * once but does not work out which sides have a border: CheckNeighbours does that and has to be
 * called after owners or links change. Body and border come from Configure, and either may be
 * absent.
 */
#include "game/map/HexTile.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/tween/Tweens.h"
#include "game/core/flow/PlayerManager.h"
#include "game/map/HexDirectionExtensions.h"
#include "game/map/HexTileBorder.h"
#include "game/map/MapEditor.h"

namespace fl {

namespace {

const glm::vec4 kNoOnesGround = Material::Hex("#7CB96B");  // the grass of the other levels
// Owners' ground is their colour this far towards white: pale enough that the units of both sides, in
// the full colours, stand out on either.
constexpr float kGroundPaleness = 0.6f;

}  // namespace

void HexTile::Configure(MeshRenderer* body, HexTileBorder* border) {
    _meshRenderer = body;
    _border = border;
    // The body must already stand in its place here: each later hop starts from this position and
    // returns to it.
    if (body) _bodyRest = body->transform().LocalPosition();
    // The remembered sides and the border are reset together, since CheckNeighbours tells the
    // border only about differences from them.
    _lastSides = HexTileSides::None;
    if (border) border->SetSides(_lastSides);
}

MeshRenderer* HexTile::Body() const {
    return _meshRenderer.Get();
}

HexTileBorder* HexTile::Border() const {
    return _border.Get();
}

// Links are kept in pairs. If A had B to its east and now gets C, B loses its link west to A, the
// tile that was west of C loses its link east, and C's west becomes A. A null tile only undoes the
// old pair.
void HexTile::SetNeighbour(HexDirection direction, HexTile* tile) {
    if (tile == this) return;
    const int d = static_cast<int>(direction);
    const int back = static_cast<int>(HexDirectionExtensions::Opposite(direction));
    if (HexTile* old = _neighbours[d].Get(); old && old != tile && old->_neighbours[back] == this)
        old->_neighbours[back].Reset();
    _neighbours[d] = tile;
    if (!tile) return;
    if (HexTile* old = tile->_neighbours[back].Get(); old && old != this && old->_neighbours[d] == tile)
        old->_neighbours[d].Reset();
    tile->_neighbours[back] = this;
}

HexTile* HexTile::GetNeighbor(HexDirection direction) const {
    const int d = static_cast<int>(direction);
    return d >= 0 && d < kHexDirectionCount ? _neighbours[d].Get() : nullptr;
}

void HexTile::SetPlayerId(int playerId) {
    _playerId = playerId;
    UpdateMaterial();
}

// The colour changes first and does not depend on the animation; without a body only the owner and
// the colours are set.
void HexTile::ChangePlayerId(int playerId) {
    SetPlayerId(playerId);
    MeshRenderer* body = _meshRenderer.Get();
    if (!body) return;
    Transform& t = body->transform();
    // A change while the last one still plays starts from its end, so the body never lands in the air
    // or on its edge. Turned over, the body looks as it did: it starts each flip from upright.
    Tweens::Kill(t, true);
    t.SetLocalPosition(_bodyRest);
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    Tweens::LocalJump(t, _bodyRest, 2.5f, 1, 0.3f, false);
    static constexpr glm::vec3 kFlips[] = {{180, 0, 0}, {-180, 0, 0}, {0, 0, 180}, {0, 0, -180}};
    Tweens::LocalRotate(t, kFlips[Random::Shared().Range(0, 4)], 0.5f, RotateMode::FastBeyond360);
}

bool HexTile::OnPointerUpOnTile() {
    MapEditor* editor = gameObject()->GetComponentInParent<MapEditor>();
    return editor && editor->PaintTile(_hexCoords);
}

// Only a tile whose owner is found among the players has borders, on sides where a neighbour has
// another id, no one's land included. A side with no neighbour, as at the map's edge, gets none.
void HexTile::CheckNeighbours(bool withRecursion) {
    HexTileSides sides = HexTileSides::None;
    if (Owner(_playerId)) {
        for (int d = 0; d < kHexDirectionCount; ++d)
            if (HexTile* n = _neighbours[d].Get(); n && n->_playerId != _playerId)
                sides |= SideFacing(static_cast<HexDirection>(d));
    }
    if (sides != _lastSides) {
        _lastSides = sides;
        if (HexTileBorder* border = _border.Get()) border->SetSides(sides);
    }
    // The neighbours are asked without recursion; otherwise two tiles would keep calling each
    // other without end.
    if (!withRecursion) return;
    for (auto& n : _neighbours)
        if (HexTile* tile = n.Get()) tile->CheckNeighbours(false);
}

glm::vec4 HexTile::GroundColor(const PlayerInfo* owner) {
    if (!owner) return kNoOnesGround;
    const glm::vec4 c = owner->BorderMaterial;
    // Each channel goes 0.6 of the way to 1: pure red (1, 0, 0) becomes (1, 0.6, 0.6). Alpha is
    // set to 1 whatever the owner's colour has.
    return {glm::mix(glm::vec3(c), glm::vec3(1.0f), kGroundPaleness), 1.0f};
}

glm::vec4 HexTile::BorderColor(const PlayerInfo* owner) {
    return owner ? glm::vec4(glm::vec3(owner->BorderMaterial), 1.0f) : kNoOnesGround;
}

// Null also when there is no player manager; the colours then fall back to the grass and
// CheckNeighbours gives no borders.
const PlayerInfo* HexTile::Owner(int playerId) {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->GetInfoById(playerId) : nullptr;
}

void HexTile::UpdateMaterial() {
    const PlayerInfo* owner = Owner(_playerId);
    if (HexTileBorder* border = _border.Get())
        border->SetMaterial(ModelKit::SharedMaterial(BorderColor(owner)));
    if (MeshRenderer* body = _meshRenderer.Get())
        body->SetSharedMaterial(ModelKit::SharedMaterial(GroundColor(owner)));
}

}  // namespace fl
