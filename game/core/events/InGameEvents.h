#pragma once
#include <glm/glm.hpp>

#include "engine/events/TypedEvent.h"
#include "game/core/contracts/ResourceCost.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

class BuildingBase;
class Unit;

// The game's events: each is its name on the bus and the types it carries, so that raising and
// subscribing are checked by the compiler. Raise and subscribe with these, never with free text. The
// line above each says what it carries, who raises it and who listens.
struct InGameEvents {
    // (region id) RegionUi once the region is paid for; the Region of that id rises and shows its content.
    static constexpr TypedEvent<int> OnRegionUnlocked{"OnRegionUnlocked"};
    // (resource id, amount added; negative when spent) PlayerData::AddResource; the resource views and
    // LevelStatistics and the tap-a-pack tutorial step listen.
    static constexpr TypedEvent<int, int> ResourceChangedEvent{"ResourceChangedEvent"};
    // (the worker) A worker at the strike moment of its gathering; its ResourceHub listens.
    static constexpr TypedEvent<Unit*> OnUnitResourceStrikeAnimation{"OnUnitResourceStrikeAnimation"};
    // (building, restored from the save) BuildingBase once built; gameplay, spots, buildings and the
    // build tutorial step listen.
    static constexpr TypedEvent<BuildingBase*, bool> BuildingBuilt{"BuildingBuilt"};
    // (the unit) Every dying Unit, before its reward drops; UnitSpot takes it off its list, LevelStatistics
    // counts it.
    static constexpr TypedEvent<Unit*> EnemyDead{"EnemyDead"};
    // RegionMap after the last stage; GameManager, NewGameplayManager, units, pieces, buildings and
    // LevelStatistics listen.
    static constexpr TypedEvent<> LevelCompleted{"LevelCompleted"};
    // RegionMap right after LevelCompleted; NewGameplayManager zeroes every resource but coins.
    static constexpr TypedEvent<> ClearResourcesAfterLevelCompletion{"ClearResourcesAfterLevelCompletion"};
    // NewGameplayManager once the map is set up; BattleProgressionUi places its stage markers,
    // LevelStatistics starts counting.
    static constexpr TypedEvent<> LevelInitialized{"LevelInitialized"};
    // UnitSpot after recomputing its places; PlayerFrontLine lines the spots up again.
    static constexpr TypedEvent<> OnSpotPlacesUpdated{"OnSpotPlacesUpdated"};
    // (unit type, new level) The upgrades panel; units, squad labels and NewGameplayManager listen.
    static constexpr TypedEvent<UnitType, int> UnitLevelUpdated{"UnitLevelUpdated"};
    // GameManager as a level is taken down; Resource pieces go back to their pool, LevelStatistics stops.
    static constexpr TypedEvent<> DeinitializeLevel{"DeinitializeLevel"};
    // (new tutorial stage) TutorialManager after advancing or skipping; nobody listens.
    static constexpr TypedEvent<int> TutorialStageCompleted{"TutorialStageCompleted"};
    // NewGameplayManager when a touch sends a squad to attack; the send-units tutorial step listens.
    static constexpr TypedEvent<> PlayerDidCommand{"PlayerDidCommand"};
    // Neither raised nor heard; kept with the others.
    static constexpr TypedEvent<> StageCompleted{"StageCompleted"};
    // (the attacker's type) A fighter at its hit moment; NewGameplayManager plays the hit effect.
    static constexpr TypedEvent<UnitType> OnUnitPunch{"OnUnitPunch"};
    // (resource id and amount added, where the piece lay) A tapped Resource piece or each counted reward of
    // a ResourcePack, after it was added; CollectFlights sends its icon to the counter, which holds the
    // amount back until the icon lands.
    static constexpr TypedEvent<ResourceCost, glm::vec3> ResourceCollected{"ResourceCollected"};
};

}  // namespace fl
