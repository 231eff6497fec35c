#pragma once
#include <cstdint>

#include "game/base/Singleton.h"

namespace fl {

// The one place that says which physics layers play which role. The masks start from the game's layer
// table and may be changed when a scene is set up.
class LayersManager : public Singleton<LayersManager> {
  public:
    LayersManager();

    uint32_t GroundMask() const { return _groundMask; }
    uint32_t TileMask() const { return _tileMask; }
    uint32_t EnvironmentMask() const { return _environmentMask; }
    uint32_t PlayerUnitMask() const { return _playerUnitMask; }
    uint32_t EnemyUnitMask() const { return _enemyUnitMask; }
    uint32_t LocalAvoidanceMask() const { return _localAvoidanceMask; }
    uint32_t ResourcesLayer() const { return _resourcesLayer; }
    uint32_t ResourcesObstaclesMask() const { return _resourcesObstaclesMask; }
    // What a fighter searches for opponents: enemy units for the player's side, player units for enemies.
    uint32_t OpponentMask(bool isNpc) const { return isNpc ? _playerUnitMask : _enemyUnitMask; }

    void SetGroundMask(uint32_t mask) { _groundMask = mask; }
    void SetTileMask(uint32_t mask) { _tileMask = mask; }
    void SetEnvironmentMask(uint32_t mask) { _environmentMask = mask; }
    void SetPlayerUnitMask(uint32_t mask) { _playerUnitMask = mask; }
    void SetEnemyUnitMask(uint32_t mask) { _enemyUnitMask = mask; }
    void SetLocalAvoidanceMask(uint32_t mask) { _localAvoidanceMask = mask; }
    void SetResourcesLayer(uint32_t mask) { _resourcesLayer = mask; }
    void SetResourcesObstaclesMask(uint32_t mask) { _resourcesObstaclesMask = mask; }

  private:
    uint32_t _tileMask;
    uint32_t _environmentMask;
    uint32_t _groundMask;
    uint32_t _playerUnitMask;
    uint32_t _enemyUnitMask;
    uint32_t _localAvoidanceMask;
    uint32_t _resourcesLayer;
    uint32_t _resourcesObstaclesMask;
};

}  // namespace fl
