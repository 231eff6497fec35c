/*
 * Hands a stage's tiles to the player when the stage is won. Configure has to run first, since it
 * supplies both the stage and the tiles. The completion call then either changes every live tile
 * in one go or gives each a delay that grows with its world z.
 */
#include "game/map/HexStageLand.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/map/HexTile.h"
#include "game/map/MapStage.h"

namespace fl {

void HexStageLand::Configure(MapStage* stage, std::vector<HexTile*> tiles) {
    _stage = stage;
    _tiles.assign(tiles.begin(), tiles.end());
}

void HexStageLand::SetStageComplete(bool completed) {
    if (!completed) return;  // the land stays as it was laid out until the stage falls
    MapStage* stage = _stage.Get();
    // A stage won in an earlier play is completed at once: its territory is gone before it tells us.
    const bool atOnce = !stage || !stage->TerritoryMesh() || !stage->TerritoryMesh()->ActiveSelf();
    if (atOnce) {
        for (auto& t : _tiles)
            if (HexTile* tile = t.Get()) tile->SetPlayerId(kPlayerId);
        // A second pass, so that borders are worked out against the owners the tiles end up with.
        for (auto& t : _tiles)
            if (HexTile* tile = t.Get()) tile->CheckNeighbours(true);
        return;
    }
    float nearest = 0.0f, farthest = 0.0f;
    bool first = true;
    for (auto& t : _tiles)
        if (HexTile* tile = t.Get()) {
            const float z = tile->transform().Position().z;
            nearest = first ? z : std::min(nearest, z);
            farthest = first ? z : std::max(farthest, z);
            first = false;
        }
    // The floor keeps a land of a single row from dividing by zero; its tiles get delay 0.
    const float span = std::max(farthest - nearest, 1e-3f);
    for (auto& t : _tiles) {
        HexTile* tile = t.Get();
        if (!tile) continue;
        // The tile may be gone before its delay ends, so the callback holds a Ref and looks again.
        Ref<HexTile> ref = tile;
        // With rows at z 10, 13 and 16 the delays are 0, 0.6 and 1.2 seconds.
        const float delay = (tile->transform().Position().z - nearest) / span * kWaveSeconds;
        auto turn = [ref] {
            if (HexTile* live = ref.Get()) {
                live->ChangePlayerId(kPlayerId);
                live->CheckNeighbours(true);
            }
        };
        if (delay <= 0.0f) {
            turn();
        } else {
            Tweens::DelayedCall(delay, turn);
        }
    }
}

}  // namespace fl
