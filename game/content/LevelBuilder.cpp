#include "game/content/LevelBuilder.h"

#include <algorithm>
#include <random>

#include "engine/core/Layers.h"
#include "engine/core/Lookup.h"
#include "engine/input/CameraDragPinch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "game/content/BattleTemplates.h"
#include "game/content/EconomyTemplates.h"
#include "game/content/LevelFile.h"
#include "game/content/RegionTemplates.h"
#include "game/content/Templates.h"
#include "game/content/TutorialTemplates.h"
#include "game/environments/ArrowTower.h"
#include "game/environments/ResourcesManager.h"
#include "game/environments/UnitSpot.h"
#include "game/environments/UnitsPlace.h"
#include "game/map/EnemyCastle.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/MapStage.h"
#include "game/map/PlayerFrontLine.h"
#include "game/map/RegionMap.h"

namespace fl {

namespace {

const glm::vec4 kGrass = Material::Hex("#7CB96B");
// Pale sand: lighter than the grass, so the two stay apart for red-green colour blindness too (an ochre
// of the grass's own lightness all but merges with it).
const glm::vec4 kEnemyGround = Material::Hex("#E6D7AE");
// Dark, so the front line reads against the grass on one side and the pale sand on the other.
const glm::vec4 kStageLine = Material::Hex("#4A4038");
const glm::vec4 kShore = Material::Hex("#D9C48F");
const glm::vec4 kWater = Material::Hex("#4F93C9");
// Water reaches this far past the map on every side: further than the highest camera sees.
constexpr float kWaterReach = 300.0f;
const glm::vec4 kSpotPlate = ModelKit::SideColor(ModelKit::Side::Player);

GameObject* Marker(const char* name, glm::vec3 position, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    return go;
}

GameObject* Slab(const char* name, glm::vec3 size, const glm::vec4& colour, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalScale(size);
    go->AddComponent<MeshRenderer>(Primitives::SharedBox(), ModelKit::SharedMaterial(colour));
    return go;
}

// Rocks half in the water along the shore, by a rule seeded from the map's size so that a level always
// looks the same: the edge reads as a coast rather than the end of a board. They stand off the map, so
// nothing walks into them.
void BuildShoreRocks(const LevelData& level, GameObject* ground) {
    const glm::vec2 half{(level.groundX.y - level.groundX.x) * 0.5f,
                         (level.groundZ.y - level.groundZ.x) * 0.5f};
    std::mt19937 random(static_cast<uint32_t>(half.x * 131.0f + half.y * 17.0f));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec4 stone = ModelKit::ResourceColor(ModelKit::ResourceLook::Stone);
    auto rock = [&](glm::vec3 at) {
        const float size = 0.5f + 0.7f * unit(random);
        GameObject* r = Slab("ShoreRock", {size, size * (0.5f + 0.4f * unit(random)), size * 0.8f},
                             unit(random) < 0.5f ? stone : stone * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), ground);
        r->transform().SetLocalPosition(at + glm::vec3(0, -0.25f, 0));
        r->transform().SetLocalEulerAngles({0, 360.0f * unit(random), 0});
    };
    const float off = 0.75f;  // just past the shore's edge
    for (float z = -half.y; z <= half.y; z += 1.6f + 2.4f * unit(random)) {
        rock({-half.x - off, 0, z});
        rock({half.x + off, 0, z});
    }
    for (float x = -half.x; x <= half.x; x += 1.6f + 2.4f * unit(random)) {
        rock({x, 0, -half.y - off});
        rock({x, 0, half.y + off});
    }
}

void BuildGround(const LevelData& level, GameObject* map) {
    const glm::vec2 size{level.groundX.y - level.groundX.x, level.groundZ.y - level.groundZ.x};
    const glm::vec3 centre{(level.groundX.x + level.groundX.y) * 0.5f, 0,
                           (level.groundZ.x + level.groundZ.y) * 0.5f};
    GameObject* ground = ModelKit::Ground(size, kGrass, map);
    ground->SetName("Ground");
    ground->transform().SetPosition(centre);
    // A thin slab just under the surface: the camera's ground ray and the walkable navmesh use it.
    GameObject* body = GameObject::Create("GroundBody", ground);
    body->SetLayer(Layers::NameToLayer("Ground"));
    body->transform().SetLocalPosition({0, -0.05f, 0});
    body->AddComponent<BoxCollider>()->SetSize({size.x, 0.1f, size.y});

    // The map is an island: a sandy shore under its edge and water out to the horizon, so that no view
    // the fingers can reach shows the sky below the horizon or the void past the edge. Neither is
    // walkable nor hit by the ground ray.
    GameObject* shore = Slab("Shore", {size.x + 1.2f, 0.5f, size.y + 1.2f}, kShore, ground);
    shore->transform().SetLocalPosition({0, -0.3f, 0});
    GameObject* water =
        Slab("Water", {size.x + 2 * kWaterReach, 0.1f, size.y + 2 * kWaterReach}, kWater, ground);
    water->transform().SetLocalPosition({0, -0.45f, 0});
    if (CameraDragPinch* drag = FindObjectOfType<CameraDragPinch>())
        drag->SetGroundExtent(level.groundX, level.groundZ);
    BuildShoreRocks(level, ground);
}

// A spot's layouts: capacity n stands in rows of up to four, 0.6 apart; the plate grows with it.
std::vector<UnitsPlace::Place> SpotLayouts(GameObject* spot) {
    std::vector<UnitsPlace::Place> places;
    for (int count : {2, 4, 6, 8, 10, 12}) {
        UnitsPlace::Place place;
        place.PlaceCount = count;
        const int columns = std::min(count, 4);
        const int rows = (count + columns - 1) / columns;
        place.CanvasSize = {columns * 0.6f + 0.4f, rows * 0.6f + 0.4f};
        GameObject* layout = GameObject::Create("Layout" + std::to_string(count), spot);
        for (int i = 0; i < count; ++i) {
            const int row = i / columns, column = i % columns;
            GameObject* point = GameObject::Create("Point", layout);
            point->transform().SetLocalPosition(
                {(column - (columns - 1) * 0.5f) * 0.6f, 0, -(row - (rows - 1) * 0.5f) * 0.6f});
            place.Points.emplace_back(point);
        }
        places.push_back(std::move(place));
    }
    return places;
}

void BuildFrontLine(const LevelData& level, GameObject* map, RegionMap::Setup& setup) {
    GameObject* line = Marker("PlayerFrontLine", level.frontLine.center, map);
    line->transform().SetEulerAngles({0, level.frontLine.rotationY, 0});
    GameObject* centre = Marker("UnitSpotsCenter", level.frontLine.center, line);
    PlayerFrontLine* frontLine = line->AddComponent<PlayerFrontLine>();
    frontLine->Configure(centre, level.frontLine.distanceBetweenSpots);
    setup.playerFrontLine = frontLine;

    for (const SpotData& s : level.frontLine.spots) {
        GameObject* spot = Marker(s.id.c_str(), s.position, map);
        spot->SetLayer(Layers::NameToLayer("Environment"));
        GameObject* plate = Slab("Plate", {1, 0.06f, 1}, kSpotPlate, spot);
        plate->transform().SetLocalPosition({0, 0.03f, 0});
        GameObject* snapping = Marker("SnappingPoint", s.position + glm::vec3(0, 0.1f, 0), spot);
        UnitsPlace* places = spot->AddComponent<UnitsPlace>();
        places->SetPlaces(SpotLayouts(spot));
        places->SetPlate(plate);
        // The touch box floats just clear of the ground: the navmesh cuts out only what reaches the
        // ground, and the spot's units must be able to stand on their points inside it.
        auto* body = spot->AddComponent<BoxCollider>();
        body->SetSize({2.4f, 0.4f, 1.6f});
        body->SetCenter({0.0f, 0.7f, 0.0f});
        UnitSpot* unitSpot = spot->AddComponent<UnitSpot>();
        std::vector<UnitSpot::SpotUpgrade> upgrades;
        for (const SpotPlacesData& row : s.places)
            upgrades.push_back({row.buildings, row.places});
        unitSpot->Configure(s.moveWithFrontLine, std::move(upgrades), snapping, s.unitsTypes);
        unitSpot->ConfigureSale(
            s.unitName.empty() ? std::string(UnitTypeName(s.unitsTypes.front())) : s.unitName, s.canBuyUnits,
            s.canGenerateWhenAllUnitsAreFree);
        unitSpot->Initialize();
        EconomyTemplates::MakeUnitSpotGui(unitSpot);
        for (const UnitCountData& start : s.startUnits)
            setup.startConditions.push_back({unitSpot, start.count, start.kind});
    }
}

std::vector<ResourceCost> Costs(const std::vector<RewardData>& rewards) {
    std::vector<ResourceCost> out;
    out.reserve(rewards.size());
    ResourcesManager* resources = ResourcesManager::Instance();
    for (const RewardData& r : rewards)
        out.emplace_back(resources->GetResourceIdByName(r.resource), r.amount);
    return out;
}

ArrowTower* BuildTower(const TowerData& t, bool isNpc, GameObject* parent) {
    ArrowTower* tower = BattleTemplates::MakeArrowTower(
        isNpc, t.level, t.radius, isNpc ? Costs(t.reward) : std::vector<ResourceCost>{}, parent);
    if (tower) tower->transform().SetPosition(t.position);
    return tower;
}

// Everything below the stage's object that fights is the stage's enemy: the stage gathers them itself.
void BuildStageEnemies(const StageData& stage, GameObject* stageObject) {
    for (const BoxData& b : stage.boxes) {
        GameObject* box = Templates::MakeResourceBox(Costs(b.reward), b.health, stageObject);
        box->transform().SetPosition(b.position);
        box->transform().SetEulerAngles({0, b.rotationY, 0});
    }
    for (const EnemyGroupData& g : stage.enemyGroups)
        BattleTemplates::MakeEnemyGroup(g.level, LevelBuilder::GroupFighters(g), stageObject);
    for (const TowerData& t : stage.towers)
        BuildTower(t, true, stageObject);
}

void BuildResourcePacks(const LevelData& level, GameObject* map) {
    for (const ResourcePackData& p : level.resourcePacks) {
        GameObject* pack = Templates::MakeResourcePack(Costs(p.rewards), map);
        pack->transform().SetPosition(p.position);
    }
}

void BuildStages(const LevelData& level, GameObject* map, RegionMap::Setup& setup) {
    const float mapWidth = level.groundX.y - level.groundX.x;
    const float mapCentreX = (level.groundX.x + level.groundX.y) * 0.5f;
    for (const StageData& data : level.stages) {
        GameObject* stageObject = Marker(("Stage" + std::to_string(data.number)).c_str(), data.line, map);
        const float width = data.width > 0 ? data.width : mapWidth;
        const float x = data.width > 0 ? data.line.x : mapCentreX;

        GameObject* line = Slab("StageLine", {width, 0.04f, 0.18f}, kStageLine, stageObject);
        line->transform().SetPosition({x, 0.03f, data.line.z});

        // The territory's pivot is its far edge: shrinking its depth makes it recede from the player.
        GameObject* territory = GameObject::Create("Territory", stageObject);
        territory->transform().SetPosition({x, 0, data.line.z + data.depth});
        territory->transform().SetLocalScale({1, 1, data.depth});
        GameObject* paint = Slab("Paint", {width, 0.02f, 1}, kEnemyGround, territory);
        paint->transform().SetLocalPosition({0, 0.09f, -0.5f});

        MapStage* stage = stageObject->AddComponent<MapStage>();
        stage->Configure(data.number, line, territory, data.depth);
        setup.stages.emplace_back(stage);
        BuildStageEnemies(data, stageObject);
    }
}

// Buildings stand in the player's base, below the map, each tied to its spot by the spot's id.
void BuildBuildings(const LevelData& level, GameObject* map) {
    for (const BuildingData& b : level.buildings) {
        UnitSpot* spot = nullptr;
        for (UnitSpot* s : map->GetComponentsInChildren<UnitSpot>(true))
            if (s->gameObject()->Name() == b.spot) spot = s;
        EconomyTemplates::MakeBuilding(b, spot, map);
    }
}

// Hubs on the player's base stand below the map; one on a stage's land belongs to that stage.
void BuildHubs(const LevelData& level, GameObject* map, const RegionMap::Setup& setup) {
    ResourcesManager* resources = ResourcesManager::Instance();
    for (const HubData& h : level.hubs) {
        GameObject* parent = map;
        for (const auto& s : setup.stages)
            if (MapStage* stage = s.Get(); stage && stage->StageNumber() == h.stage)
                parent = stage->gameObject();
        EconomyTemplates::MakeResourceHub(h, resources->GetResourceIdByName(h.resource), parent);
    }
}

void BuildDecor(const LevelData& level, GameObject* map) {
    for (const DecorData& d : level.decor) {
        GameObject* go = nullptr;
        if (d.kind == "tree") {
            go = ModelKit::Tree(map);
        } else {
            go =
                Slab("Rock", {0.9f, 0.6f, 0.8f}, ModelKit::ResourceColor(ModelKit::ResourceLook::Stone), map);
        }
        go->transform().SetPosition(d.position);
        go->transform().SetEulerAngles({0, d.rotationY, 0});
        go->transform().SetLocalScale(go->transform().LocalScale() * d.scale);
        GameObject* body = GameObject::Create("Obstacle", go);
        body->SetLayer(Layers::NameToLayer("Obstacle"));
        auto* capsule = body->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.45f);
        capsule->SetHeight(2.0f);
        body->transform().SetLocalPosition({0, 1.0f, 0});
    }
}

}  // namespace

std::vector<std::pair<UnitType, glm::vec3>> LevelBuilder::GroupFighters(const EnemyGroupData& group) {
    std::vector<std::pair<UnitType, glm::vec3>> out;
    if (group.units.empty()) {
        for (const FighterData& f : group.fighters)
            out.emplace_back(f.kind, f.position);
        return out;
    }
    std::vector<UnitType> kinds;
    for (const UnitCountData& u : group.units)
        kinds.insert(kinds.end(), static_cast<size_t>(std::max(u.count, 0)), u.kind);
    // Archers shoot over the others' heads; in front they would be the first to be cut down.
    std::stable_partition(kinds.begin(), kinds.end(), [](UnitType k) { return k != UnitType::Archer; });
    const int n = static_cast<int>(kinds.size());
    if (n == 0) return out;
    const int columns = std::min(n, 4);
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        const int inRow = std::min(columns, n - row * columns);  // the last row may be short: centre it
        const glm::vec3 offset{
            (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * kGroupSpacing, 0.0f,
            (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * kGroupSpacing};
        out.emplace_back(kinds[static_cast<size_t>(i)], group.position + offset);
    }
    return out;
}

GameObject* LevelBuilder::Build(const LevelData& level) {
    GameObject* root = GameObject::Create("RegionMap");
    RegionMap::Setup setup;
    BuildGround(level, root);
    setup.playerBaseCameraPosition = Marker("PlayerBaseCameraPosition", level.playerBaseCamera, root);
    setup.finishCameraPosition = Marker("FinishCameraPosition", level.finishCamera, root);
    BuildStages(level, root, setup);
    BuildFrontLine(level, root, setup);
    BuildResourcePacks(level, root);
    BuildBuildings(level, root);
    BuildHubs(level, root, setup);
    for (const RegionData& r : level.regions)
        RegionTemplates::MakeRegion(r, root);
    for (size_t i = 0; i < level.tutorial.size(); ++i)
        TutorialTemplates::MakeStep(level.tutorial[i], static_cast<int>(i) + 1, root);
    for (const TowerData& t : level.playerTowers)
        BuildTower(t, false, root);
    if (level.hasCastle) {
        EnemyCastle* castle = BattleTemplates::MakeEnemyCastle(root);
        castle->transform().SetPosition(level.castle);
        castle->transform().SetEulerAngles({0, 180, 0});  // its gate towards the player
        setup.enemyCastle = castle;
    }
    BuildDecor(level, root);
    root->AddComponent<RegionMap>()->Configure(std::move(setup));
    return root;
}

bool LevelBuilder::BuildScene(const std::string& name, Scene&) {
    ContentReport report;
    std::set<std::string> resources;
    if (ResourcesManager* manager = ResourcesManager::Instance())
        for (const ResourceKind& kind : manager->Kinds())
            resources.insert(kind.Name);
    if (!LevelFile::IsSceneName(name)) {
        report.Add(name, "", "not a level's scene name; only files in the levels folder are read");
        report.Log();
        return false;
    }
    auto level = LevelFile::Load(LevelFile::PathFor(name), report, resources);
    report.Log();
    if (!level) return false;
    Build(*level);
    return true;
}

}  // namespace fl
