/*
 * Builds a grid of hex tiles, finds them by coordinates or world point, repaints them and searches
 * paths over them. CreateMap fills _displayedCells and _cellIndex together, and the lookups depend
 * on the two agreeing. Configure only stores the settings, so a change of size, radius or template
 * shows after the next CreateMap. Painting and path search work on the links and owners the tiles
 * hold themselves.
 */
#include "game/map/MapEditor.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/map/HexCellPriorityQueue.h"
#include "game/map/HexTile.h"

namespace fl {

void MapEditor::Configure(float hexOuterRadius, glm::ivec2 size, GameObject* displayTransform,
                          TileTemplate tileTemplate) {
    // NaN, infinity, zero and negative radii are refused and the former radius stays, while the
    // other settings are still taken.
    if (std::isfinite(hexOuterRadius) && hexOuterRadius > 0.0f) {
        _hexOuterRadius = hexOuterRadius;
    } else {
        Log::Error("MapEditor: a tile's outer radius must be above 0; keeping " +
                   std::to_string(_hexOuterRadius));
    }
    // Each side is held to 0..kMaxSide on its own; a zero on either gives a ground without tiles.
    _size = glm::clamp(size, glm::ivec2(0), glm::ivec2(kMaxSide));
    _displayTransform = displayTransform;
    _tileTemplate = std::move(tileTemplate);
}

// The old ground goes first, even if no template is set, so a failed call leaves an empty map and
// not a stale one.
void MapEditor::CreateMap() {
    for (auto& cell : _displayedCells)
        if (HexTile* tile = cell.Get()) GameObject::Destroy(tile->gameObject());
    _displayedCells.clear();
    _cellIndex.clear();
    GameObject* display = _displayTransform.Get();
    if (!display) display = gameObject();
    if (!_tileTemplate) {
        Log::Error("MapEditor: no tile template; the ground has no tiles");
        return;
    }
    const float inner = HexInnerRadius(), outer = HexOuterRadius();
    for (int row = 0; row < _size.y; ++row) {
        for (int column = 0; column < _size.x; ++column) {
            HexTile* tile = _tileTemplate(display);
            // A template that returns null leaves a hole. Positions in _displayedCells then no
            // longer follow from row and column, which is why _cellIndex records them.
            if (!tile) continue;
            const HexCoordinates coords = HexCoordinates::FromOffsetCoordinates(column, row);
            tile->SetHexCoords(coords);
            tile->transform().SetLocalPosition(coords.ToPosition(inner, outer));
            tile->gameObject()->SetName("Tile" + coords.ToString());
            tile->SetPlayerId(_currentPlayerId);
            // Taken before the tile is added, so the size is the position the tile is about to
            // get.
            _cellIndex[coords] = _displayedCells.size();
            _displayedCells.emplace_back(tile);
        }
    }
    // Linking three edges of every tile links all six: each link is made both ways.
    for (auto& cell : _displayedCells) {
        HexTile* tile = cell.Get();
        for (HexDirection d : {HexDirection::NE, HexDirection::E, HexDirection::SE})
            if (HexTile* other = GetTile(tile->HexCoords().Neighbour(d))) tile->SetNeighbour(d, other);
    }
    // Waits until all links exist, as a missing link counts as no border. Every tile is visited
    // here, so the neighbours need no second look.
    for (auto& cell : _displayedCells)
        cell->CheckNeighbours(false);
}

HexTile* MapEditor::GetTile(const HexCoordinates& coords) const {
    auto it = _cellIndex.find(coords);
    return it == _cellIndex.end() ? nullptr : _displayedCells[it->second].Get();
}

HexTile* MapEditor::GetTileAt(const glm::vec3& worldPosition) const {
    GameObject* display = _displayTransform.Get();
    if (!display) display = gameObject();
    // Tiles are placed by local position, so the point is brought into the display's space first.
    // This holds only if the template parents its tiles to the display object it is given.
    const glm::vec3 local = display->transform().InverseTransformPoint(worldPosition);
    return GetTile(HexCoordinates::FromPosition(local, HexInnerRadius(), HexOuterRadius()));
}

// True means the tile now has the current owner, even if it had it already; false means editing is
// off or there is no tile there. Only a real change repaints, and it refreshes the neighbours'
// borders too.
bool MapEditor::PaintTile(const HexCoordinates& coords) {
    if (!_editMap) return false;
    HexTile* tile = GetTile(coords);
    if (!tile) return false;
    if (tile->PlayerId() != _currentPlayerId) {
        tile->SetPlayerId(_currentPlayerId);
        tile->CheckNeighbours(true);
    }
    return true;
}

bool MapEditor::PaintAt(const glm::vec3& worldPosition) {
    HexTile* tile = GetTileAt(worldPosition);
    return tile && PaintTile(tile->HexCoords());
}

// Gives the tiles from start to goal with both ends included, so a search from a tile to itself
// returns that one tile. Owners play no part: any linked tile can be crossed. The search writes
// its bookkeeping into the tiles, so two searches must not run interleaved over the same ground.
std::vector<HexTile*> MapEditor::FindPath(HexTile* from, HexTile* to) const {
    if (!from || !to) return {};
    // A* with unit steps: the distance on the grid never overestimates the way over linked tiles. Which
    // tiles were reached is kept here, not read from their bookkeeping, which the last search left.
    std::unordered_set<const HexTile*> reached{from}, done;
    HexCellPriorityQueue frontier;
    from->Distance = 0;
    from->SearchHeuristic = from->HexCoords().DistanceTo(to->HexCoords());
    from->SearchPriority = from->SearchHeuristic;
    // The walk back from the goal stops at a null PathFrom; a link left by an earlier search would
    // carry it past the start.
    from->PathFrom.Reset();
    frontier.Enqueue(from);
    while (frontier.Count() > 0) {
        HexTile* current = frontier.Dequeue();
        if (!current) break;
        if (current == to) {
            std::vector<HexTile*> path;
            for (HexTile* step = to; step; step = step->PathFrom.Get())
                path.push_back(step);
            std::reverse(path.begin(), path.end());
            return path;
        }
        done.insert(current);
        for (const auto& link : current->Neighbours()) {
            HexTile* next = link.Get();
            if (!next || done.count(next)) continue;
            const int distance = current->Distance + 1;
            // The insert succeeds only on the first visit, when the tile's old Distance means
            // nothing and must be overwritten without comparing.
            if (reached.insert(next).second) {
                next->Distance = distance;
                next->PathFrom = current;
                next->SearchHeuristic = next->HexCoords().DistanceTo(to->HexCoords());
                // Steps taken plus the least still to go: 3 steps in with 4 remaining gives
                // priority 7.
                next->SearchPriority = distance + next->SearchHeuristic;
                frontier.Enqueue(next);
            } else if (distance < next->Distance) {
                // Saved before it is overwritten, because Change is told the priority the tile was
                // queued under. The heuristic depends only on the tile and the goal, so it stands.
                const int oldPriority = next->SearchPriority;
                next->Distance = distance;
                next->PathFrom = current;
                next->SearchPriority = distance + next->SearchHeuristic;
                frontier.Change(next, oldPriority);
            }
        }
    }
    // The frontier ran dry, so no chain of links joins the two tiles, for instance when holes part
    // the ground.
    return {};
}

}  // namespace fl
