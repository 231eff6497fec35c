#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/map/HexCoordinates.h"
#include "game/map/HexDirection.h"
#include "game/map/HexTileSides.h"

namespace fl {

class HexTileBorder;
class MeshRenderer;
struct PlayerInfo;

// One tile of a hex ground: its owner (an id of the players list), its place, its six neighbours (links
// always mutual) and its border, drawn on the edges it shares with a tile of another owner. The body is
// painted in a pale tone of the owner's colour and the border in the colour itself; a tile whose owner
// is not in the players list (0: no one's) shows plain ground and no border.
class HexTile : public Component {
  public:
    void Configure(MeshRenderer* body, HexTileBorder* border);

    const std::array<Ref<HexTile>, kHexDirectionCount>& Neighbours() const { return _neighbours; }
    int PlayerId() const { return _playerId; }
    const HexCoordinates& HexCoords() const { return _hexCoords; }
    HexTileSides LastSides() const { return _lastSides; }
    MeshRenderer* Body() const;
    HexTileBorder* Border() const;

    void SetHexCoords(const HexCoordinates& coords) { _hexCoords = coords; }
    // Links both ways; whatever either tile had on that edge before lets go of it too. Null clears the
    // edge. A tile is never its own neighbour.
    void SetNeighbour(HexDirection direction, HexTile* tile);
    HexTile* GetNeighbor(HexDirection direction) const;

    void Initialize() { UpdateMaterial(); }
    void SetPlayerId(int playerId);
    // As SetPlayerId, and the body hops and turns over once.
    void ChangePlayerId(int playerId);
    // Shows the border on the edges shared with a tile of another owner; with recursion the neighbours
    // look again too (their edge with this tile has changed with it).
    void CheckNeighbours(bool withRecursion);
    // The finger lifted on this tile: on a ground being edited it takes the editor's current owner.
    // False when it belongs to no ground in editing mode.
    bool OnPointerUpOnTile();

    // The colours a tile of that owner shows (null: no one's).
    static glm::vec4 GroundColor(const PlayerInfo* owner);
    static glm::vec4 BorderColor(const PlayerInfo* owner);

    // Bookkeeping of the last search over the tiles; the next search overwrites it.
    int Distance = 0;
    int SearchPriority = 0;
    Ref<HexTile> NextWithSamePriority;
    Ref<HexTile> PathFrom;
    int SearchHeuristic = 0;

  private:
    void UpdateMaterial();
    static const PlayerInfo* Owner(int playerId);

    int _playerId = 0;
    HexCoordinates _hexCoords;
    Ref<MeshRenderer> _meshRenderer;
    Ref<HexTileBorder> _border;
    std::array<Ref<HexTile>, kHexDirectionCount> _neighbours;
    HexTileSides _lastSides = HexTileSides::None;
    glm::vec3 _bodyRest{0.0f};  // where the body sits between hops
};

}  // namespace fl
