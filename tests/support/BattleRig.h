#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/content/LevelData.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/contracts/UnitType.h"
#include "support/TempFolder.h"

namespace fl {
class GameObject;
class MapStage;
class RegionMap;
class Unit;
class UnitSpot;
class WarriorUnit;
}  // namespace fl

namespace fl::test {

// A headless battlefield: the managers the fighters talk to, a level built from LevelData (one spot at
// (0, 13), stages north of it) with its navmesh, and helpers to place fighters and step time.
class BattleRig {
  public:
    explicit BattleRig(int stages = 1, uint64_t seed = 11);
    ~BattleRig();

    // Enemies are placed before Start(), which initialises the map as a level start does.
    WarriorUnit* Enemy(fl::UnitType type, glm::vec3 position, int stage = 1, int group = 0);
    void Start();
    // A player unit made at the spot's next place and handed to it.
    WarriorUnit* PlayerUnit(fl::UnitType type, int spot = 0);

    UnitSpot* Spot(int index = 0) const;
    MapStage* Stage(int number) const;
    RegionMap* Map() const;
    void Seconds(float seconds);
    // Steps 1/60 s frames until done() or the time runs out; true when done() came true.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);

    LevelData level;
    TempFolder folder;
    std::unique_ptr<Engine> engine;

  private:
    GameObject* GroupObject(int stage, int group);
    GameObject* root_ = nullptr;
    std::vector<std::pair<std::pair<int, int>, GameObject*>> groups_;
};

}  // namespace fl::test
