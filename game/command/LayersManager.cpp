#include "game/command/LayersManager.h"

#include "engine/core/Layers.h"

namespace fl {

LayersManager::LayersManager()
    : _tileMask(Layers::GetMask({"Tile"})),
      _environmentMask(Layers::GetMask({"Environment"})),
      _groundMask(Layers::GetMask({"Ground"})),
      _playerUnitMask(Layers::GetMask({"Player"})),
      _enemyUnitMask(Layers::GetMask({"Enemy"})),
      // Walking units steer around each other and around fixed obstacles.
      _localAvoidanceMask(Layers::GetMask({"Player", "Enemy", "Obstacle"})),
      _resourcesLayer(Layers::GetMask({"Resources"})),
      // A thrown piece must not land on places, obstacles or what is marked for it.
      _resourcesObstaclesMask(Layers::GetMask({"ResourceObstacles", "Environment", "Obstacle"})) {}

}  // namespace fl
