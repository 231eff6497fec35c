#pragma once
#include <set>
#include <string>

#include "game/base/JsonReader.h"
#include "game/content/LevelData.h"
#include "game/map/RegionMap.h"

namespace fl {

class GameObject;

// What a kind's reader works with: the level read so far (kinds earlier in the table are there
// already), the resource names rewards may use and the player ids owners may name (empty: any).
struct LevelReadContext {
    LevelData& level;
    const std::set<std::string>& resources;
    const std::set<int>& players;
};

// What a kind's builder works with: the map's root object and the set-up the region map starts from.
struct LevelBuildContext {
    GameObject* map;
    RegionMap::Setup& setup;
};

// One kind of level object, known by its field in the level file. Its reader fills LevelData from the
// field (reporting every problem); its builder makes the scene objects from LevelData.
struct LevelObjectKind {
    const char* key;
    void (*read)(const JsonReader& root, LevelReadContext& context);
    void (*build)(const LevelData& level, LevelBuildContext& context);
};

// The same for what stands in a stage's territory: read from the stage's object, built below the
// stage's scene object, which gathers them as its enemies.
struct StageObjectKind {
    const char* key;
    void (*read)(const JsonReader& stage, StageData& data, LevelReadContext& context);
    void (*build)(const StageData& stage, GameObject* stageObject);
};

}  // namespace fl
