#pragma once
#include "game/content/LevelData.h"

namespace fl {

class BuildingBase;
class GameObject;
class ResourceHub;
class UnitSpot;
class UnitSpotGui;

// The economy's templates: buildings with their site, finished look, price panel and production timer,
// the spot's panel with its buy button, and resource hubs with their harvestable objects.
class EconomyTemplates {
  public:
    // A building of the kind, feeding `spot` (may be null: it never produces then), woken and ready.
    static BuildingBase* MakeBuilding(const BuildingData& data, UnitSpot* spot, GameObject* parent = nullptr);
    // The spot's panel just in front of its plate.
    static UnitSpotGui* MakeUnitSpotGui(UnitSpot* spot);
    // A grove (or a bed of rocks) of the resource, its touch target floating over it.
    static ResourceHub* MakeResourceHub(const HubData& data, int resourceId, GameObject* parent = nullptr);
};

}  // namespace fl
