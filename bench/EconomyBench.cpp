// The per-frame cost of a base at work: 10 buildings counting their production down, 5 groves with 20
// workers striking their trees, and 200 units standing at 20 spots, on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Layers.h"
#include "engine/nav/Pathfinder.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/command/LayersManager.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/EconomyTemplates.h"
#include "game/content/LevelBuilder.h"
#include "game/content/MainSceneBuilder.h"
#include "game/content/UnitTemplates.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/BuildingBase.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/ResourceView.h"
#include "game/environments/ResourcesManager.h"
#include "game/environments/UnitSpot.h"
#include "game/map/RegionMap.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitManager.h"
#include "game/units/WorkerUnit.h"

namespace {

using namespace fl;

constexpr int kSpots = 20, kUnitsPerSpot = 10, kBuildings = 10, kHubs = 5, kTreesPerHub = 4;

struct Base {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "frontline-economy-bench";
    std::unique_ptr<Engine> engine;
    std::vector<Ref<ResourceHub>> hubs;
    std::vector<Ref<BuildingBase>> buildings;

    // Without the economy: the same 200 units at the same spots, no buildings, hubs or workers.
    explicit Base(bool economy = true) {
        std::filesystem::create_directories(folder);
        DataFolder::SetOverride(folder);
        PlayerData::DestroyInstance();
        engine = std::make_unique<Engine>(5);
        engine->AddSystem<TweenSystem>();
        MainSceneBuilder::SetUpNavigation(1024);
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        GameObject* managers = GameObject::Create("Managers");
        MainSceneBuilder::AddPlayManagers(managers);
        managers->AddComponent<GameManager>();

        LevelData level;
        level.groundX = {-30, 30};
        level.groundZ = {-10, 60};
        level.frontLine.center = {0, 0, 20};
        level.frontLine.distanceBetweenSpots = 0.6f;
        for (int i = 0; i < kSpots; ++i) {
            // Ten places, twelve once the spot's building stands: each producer has room for two more.
            SpotData spot("spot" + std::to_string(i), {-24.0f + 2.5f * static_cast<float>(i), 0, 20}, false);
            spot.places = {{0, 10}, {1, 12}};
            level.frontLine.spots.push_back(spot);
        }
        for (int i = 0; economy && i < kBuildings; ++i) {
            BuildingData b;
            b.kind = BuildingKind::Barracks;
            b.level = 1 + i % 3;
            b.position = {-24.0f + 5.0f * static_cast<float>(i), 0, 12};
            b.spot = "spot" + std::to_string(2 * i);
            b.builtByDefault = true;
            b.timeToProduce = 1000.0f;  // the timers run all through the measured frames
            level.buildings.push_back(b);
        }
        for (int h = 0; economy && h < kHubs; ++h) {
            HubData hub;
            for (int t = 0; t < kTreesPerHub; ++t)
                hub.objects.push_back(
                    {-24.0f + 11.0f * static_cast<float>(h) + 2.0f * static_cast<float>(t), 0, 2});
            level.hubs.push_back(hub);
        }
        StageData stage;
        stage.line = {0, 0, 30};
        stage.depth = 20;
        BoxData box;  // an enemy left standing keeps the level from ending at once
        box.position = {0, 0, 40};
        box.health = 1000;
        stage.boxes.push_back(box);
        level.stages.push_back(stage);
        GameObject* map = LevelBuilder::Build(level);
        NewGameplayManager::Instance()->InitializeMap(LevelInfo{}, nullptr);

        auto spots = map->GetComponentsInChildren<UnitSpot>();
        for (UnitSpot* spot : spots)
            for (int u = 0; u < kUnitsPerSpot; ++u) {
                Unit* unit = UnitTemplates::MakeUnit(u % 3 ? UnitType::Warrior : UnitType::Archer, false);
                unit->transform().SetPosition(spot->CalcPosition(u));
                spot->ReceiveUnit(unit, 0.0f);
            }
        for (BuildingBase* b : map->GetComponentsInChildren<BuildingBase>()) {
            b->ProducingQueueLength = 2;
            buildings.emplace_back(b);
        }
        for (ResourceHub* hub : map->GetComponentsInChildren<ResourceHub>()) {
            hubs.emplace_back(hub);
            std::vector<Ref<Unit>> workers;
            for (const auto& v : hub->ResourceViews()) {
                Unit* worker = UnitTemplates::MakeUnit(UnitType::Worker, false);
                // A step south of its tree, as if it had just come from its spot.
                worker->transform().SetPosition(v->UnitPlace()->transform().Position() +
                                                glm::vec3(0, 0, -1.0f));
                workers.emplace_back(worker);
            }
            hub->ReceiveUnits(workers, glm::vec3(0.0f), 0.0f);
        }
        engine->RunFrames(90);  // everyone at their point, the workers at their trees
    }
    ~Base() {
        engine.reset();
        PlayerData::DestroyInstance();
        DataFolder::ClearOverride();
        std::filesystem::remove_all(folder);
    }
    int Records() const {
        int n = 0;
        for (const auto& h : hubs)
            if (ResourceHub* hub = h.Get()) n += static_cast<int>(hub->Records().size());
        return n;
    }
    int Working() const {
        int n = 0;
        for (const auto& h : hubs)
            if (ResourceHub* hub = h.Get())
                for (const auto& r : hub->Records())
                    n += r.Arrived ? 1 : 0;
        return n;
    }
};

// 90 frames (1.5 s) once the workers are at their trees: each strikes once or twice, none is used up.
void BM_EconomyFrame(benchmark::State& state) {
    Base base;
    const int workingAtStart = base.Working();
    for (auto _ : state)
        base.engine->Frame(1.0f / 60.0f);
    state.counters["workers_working"] = workingAtStart;
    state.counters["records"] = base.Records();

    state.counters["hubs"] = static_cast<double>(base.hubs.size());
    state.counters["workers_left"] = base.Working();
    state.counters["units"] = static_cast<double>(FindObjectsOfType<Unit>().size());
    state.counters["buildings"] = static_cast<double>(base.buildings.size());
    state.counters["wood"] = PlayerData::Instance().GetResource(1);
}
BENCHMARK(BM_EconomyFrame)->Iterations(90)->Unit(benchmark::kMillisecond);

// The same base without its economy, to tell the economy's share of the frame from the units'.
void BM_UnitsOnlyFrame(benchmark::State& state) {
    Base base(false);
    for (auto _ : state)
        base.engine->Frame(1.0f / 60.0f);
    state.counters["units"] = static_cast<double>(FindObjectsOfType<Unit>().size());
}
BENCHMARK(BM_UnitsOnlyFrame)->Iterations(90)->Unit(benchmark::kMillisecond);

}  // namespace
