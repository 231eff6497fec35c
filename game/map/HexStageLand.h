#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/IStageDependent.h"

namespace fl {

class HexTile;
class MapStage;

// The hex tiles of another player on a stage's land. When the stage falls they turn the player's: in a
// wave rolling away from the front line, each tile hopping over, or all at once when the stage was won
// in an earlier play of the level.
class HexStageLand : public Component, public IStageDependent {
  public:
    static constexpr int kPlayerId = 1;          // the human player of the players list
    static constexpr float kWaveSeconds = 1.2f;  // from the nearest row to the farthest

    void Configure(MapStage* stage, std::vector<HexTile*> tiles);
    void SetStageComplete(bool completed) override;
    const std::vector<Ref<HexTile>>& Tiles() const { return _tiles; }

  private:
    Ref<MapStage> _stage;
    std::vector<Ref<HexTile>> _tiles;
};

}  // namespace fl
