#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/contracts/UnitType.h"

namespace fl {

// A level as its file describes it, before any object exists. Positions are map units on the ground:
// x runs west to east, z south to north (the player's base is at the south edge), y is height.

struct RewardData {
    std::string resource;  // a resource name of content/resources.json ("wood", "coin", …)
    int amount = 0;
};

struct BoxData {
    glm::vec3 position{0.0f};
    float rotationY = 0.0f;  // degrees
    int health = 6;
    std::vector<RewardData> reward;
};

// So many units of one kind: a group's fighters laid out by the builder, or a spot's starting units.
struct UnitCountData {
    UnitType kind = UnitType::Warrior;
    int count = 0;
};

struct FighterData {
    UnitType kind = UnitType::Warrior;
    glm::vec3 position{0.0f};
};

struct EnemyGroupData {
    glm::vec3 position{0.0f};  // the centre of the block `units` is laid out in
    // Levels above the player's own units of the same kind; negative is allowed, play clamps the sum to
    // the tables' levels.
    int level = 1;
    // Either kinds and counts, laid out in a block around `position`, or each fighter where it stands.
    std::vector<UnitCountData> units;
    std::vector<FighterData> fighters;
};

// An arrow tower: an enemy one in a stage, or one of the player's near the base.
struct TowerData {
    glm::vec3 position{0.0f};
    int level = 1;                   // added to the player's archer level
    float radius = 4.0f;             // of the circle it shoots into
    std::vector<RewardData> reward;  // thrown out when an enemy tower falls
};

// A place of the player's side that squads are sent to, such as a watch post that archers man.
struct CapturedPlaceData {
    glm::vec3 position{0.0f};
    float rotationY = 0.0f;            // degrees
    std::vector<UnitType> unitsTypes;  // the kinds a drag onto it sends
    glm::vec3 standAt{0.0f};           // where sent units stand
};

struct StageData {
    int number = 1;
    glm::vec3 line{0.0f};  // where the front line stands while this stage is fought
    float depth = 10.0f;   // how far the stage's territory reaches north of its line
    float width = 0.0f;    // 0: the whole map's width
    std::vector<BoxData> boxes;
    std::vector<EnemyGroupData> enemyGroups;
    std::vector<TowerData> towers;
};

// A spot's places before any of its buildings is built: what its starting units may fill.
inline constexpr int kSpotPlacesAtStart = 4;

// Kinds a spot accepts unless its file says otherwise: every fighter, no workers.
inline std::vector<UnitType> DefaultSpotUnitsTypes() {
    return {UnitType::Warrior, UnitType::ArmoredKnight, UnitType::Archer, UnitType::HeavyKnight,
            UnitType::SpearWarrior};
}

// A row of a spot's capacity table: so many places once exactly so many of its buildings are built.
struct SpotPlacesData {
    int buildings = 0;
    int places = 4;
};

// The capacity table of a spot whose file gives none: 4 places, 6 with two buildings, 8 with three.
inline std::vector<SpotPlacesData> DefaultSpotPlaces() {
    return {{0, 4}, {1, 4}, {2, 6}, {3, 8}};
}

struct SpotData {
    SpotData() = default;
    SpotData(std::string spotId, glm::vec3 spotPosition, bool moves = true)
        : id(std::move(spotId)), position(spotPosition), moveWithFrontLine(moves) {}

    std::string id;
    glm::vec3 position{0.0f};
    bool moveWithFrontLine = true;
    std::vector<UnitType> unitsTypes = DefaultSpotUnitsTypes();
    std::vector<UnitCountData> startUnits;  // placed on the spot when the level starts
    // Production and its sale.
    std::vector<SpotPlacesData> places = DefaultSpotPlaces();
    std::string unitName;     // its rows of the unit cost table; empty: the first kind it takes
    bool canBuyUnits = true;  // the spot sells its production
    bool canGenerateWhenAllUnitsAreFree = false;
};

enum class BuildingKind { Barracks, Archery, ArmoredKnightBarracks, WorkerHome };

// The name a kind has in the building cost table and the save: "ArmoredKnightBarracks".
inline const char* BuildingKindName(BuildingKind kind) {
    switch (kind) {
        case BuildingKind::Barracks:
            return "Barracks";
        case BuildingKind::Archery:
            return "Archery";
        case BuildingKind::ArmoredKnightBarracks:
            return "ArmoredKnightBarracks";
        case BuildingKind::WorkerHome:
            return "WorkerHome";
    }
    return "Barracks";
}

// A building site of the player's base, tied to the spot its units go to.
struct BuildingData {
    BuildingKind kind = BuildingKind::Barracks;
    int level = 1;  // of this object within its kind; level 2 unlocks once a level 1 stands
    glm::vec3 position{0.0f};
    float rotationY = 0.0f;
    std::string spot;  // id of the spot it fills
    bool builtByDefault = false;
    float timeToProduce = 8.0f;  // seconds per production cycle
};

struct FrontLineData {
    glm::vec3 center{0.0f};
    float rotationY = 0.0f;
    float distanceBetweenSpots = 0.6f;
    std::vector<SpotData> spots;
};

struct ResourcePackData {
    glm::vec3 position{0.0f};
    std::vector<RewardData> rewards;
};

struct DecorData {
    std::string kind;  // "tree", "rock"
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    float rotationY = 0.0f;
};

// A resource hub: a grove of trees or a bed of rocks that workers harvest for one resource.
struct HubData {
    std::string resource = "wood";   // a resource name of content/resources.json
    std::string kind = "tree";       // "tree" or "rock": the look of its objects
    std::vector<glm::vec3> objects;  // where each harvestable object stands
    float cooldown = 10.0f;          // seconds a worked-out object stays gone
    int stage = 0;                   // the stage whose land it stands on; 0: the player's base
};

enum class TutorialStepKind { TapOnResourcePack, SendUnits, BuildEnvironment };

// A tutorial step's marker on the map; the steps of a level are taken in the order written.
struct TutorialStepData {
    TutorialStepKind kind = TutorialStepKind::TapOnResourcePack;
    glm::vec3 position{0.0f};   // what the step points at; the camera is drawn there
    glm::vec3 fingerEnd{0.0f};  // SendUnits: where the finger slides to from `position`
    std::string text;           // the HUD's hint; empty: the kind's own
};

// An unlockable region: a raised piece of ground over `areaX` × `areaZ`, bought for `price`, with the
// hubs that stand on it.
struct RegionData {
    int id = 0;
    glm::vec2 areaX{0.0f};
    glm::vec2 areaZ{0.0f};
    std::vector<RewardData> price;
    bool openByDefault = false;
    std::vector<HubData> hubs;
};

// A ground laid out as pointy-topped hex tiles, each owned by a player of the players list (0: no one).
struct HexGroundData {
    int columns = 0;           // west to east; odd rows sit half a tile further east
    int rows = 0;              // south to north
    float outerRadius = 1.5f;  // a tile's centre to its corners; centre to edges is √3/2 of it
    glm::vec3 center{0.0f};    // the middle of the grid
    std::vector<int> owners;   // one per tile, row by row from the south-west
    int Owner(int column, int row) const {
        const size_t i =
            static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
        return column >= 0 && row >= 0 && column < columns && i < owners.size() ? owners[i] : 0;
    }
};

// What a won level's second and third stars ask for, and the one-line hint at what the level brings.
struct LevelGoalsData {
    int starUnitsLost = 10;  // the second star: at most this many fighters lost
    float starSeconds = 0;   // the third star: won within this time; 0: the level's designed time
    std::string hint;        // empty: no hint
    glm::vec3 hintAt{0.0f};  // what the hint points at (a ring and a tapping finger go there)
};

struct LevelData {
    std::string sceneName;
    // Seconds a player should take to win it; the autoplayer's check fails a level that takes twice as
    // long. The default is the top of the two to five minutes a level is meant to take.
    float designedTime = 300.0f;
    glm::vec2 groundX{-14.0f, 14.0f};
    glm::vec2 groundZ{-6.0f, 50.0f};
    glm::vec3 playerBaseCamera{0.0f};
    glm::vec3 finishCamera{0.0f};
    FrontLineData frontLine;
    std::vector<StageData> stages;
    glm::vec3 castle{0.0f};
    bool hasCastle = false;
    std::vector<TowerData> playerTowers;
    std::vector<CapturedPlaceData> capturedPlaces;
    std::vector<ResourcePackData> resourcePacks;
    std::vector<DecorData> decor;
    std::vector<BuildingData> buildings;
    std::vector<HubData> hubs;
    std::vector<TutorialStepData> tutorial;
    std::vector<RegionData> regions;
    std::optional<HexGroundData> hexGround;
    LevelGoalsData goals;
};

}  // namespace fl
