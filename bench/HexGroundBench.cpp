// What a hex ground costs: laying one out (tiles made, linked, painted and bordered, stages given their
// land) by its size, a headless frame with it in the scene, and a shortest way across it.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/render/ModelKit.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/flow/PlayerManager.h"
#include "game/map/HexGroundLevelKind.h"
#include "game/map/HexTile.h"
#include "game/map/MapEditor.h"
#include "game/map/MapStage.h"

namespace {

using namespace fl;

// Times three costs of a hex map: building it, running a frame with it in the scene and finding a
// path from corner to corner. Level describes the ground as plain data and Build turns that into a
// map object with its stages. Rig holds what has to exist before either is put to use, a live
// engine and the two players whose ids, 1 and 2, the tile owners refer to, so each benchmark
// declares it first.
struct Rig {
    Engine engine;
    Rig() {
        engine.AddSystem<TweenSystem>();
        PlayerInfo human, enemy;
        human.Id = 1;
        human.BorderMaterial = ModelKit::SideColor(ModelKit::Side::Player);
        enemy.Id = 2;
        enemy.BorderMaterial = ModelKit::SideColor(ModelKit::Side::Enemy);
        PlayerManager::Instance()->SetPlayersInfo(PlayersInfo({human, enemy}));
    }
};

// A ground of columns × rows tiles of radius 1.5, the south third the player's, the rest in three
// stages of the enemy's.
LevelData Level(int columns, int rows) {
    LevelData level;
    HexGroundData g;
    g.columns = columns;
    g.rows = rows;
    g.outerRadius = 1.5f;
    // Rows of hexes standing on a point lie 1.5 outer radii apart, here 2.25, so 25 rows are 56.25
    // deep.
    const float deep = static_cast<float>(rows) * 2.25f;
    level.groundX = {-static_cast<float>(columns) * 1.4f, static_cast<float>(columns) * 1.4f};
    level.groundZ = {0.0f, deep};
    g.center = {0.0f, 0.0f, deep * 0.5f};
    g.owners.assign(static_cast<size_t>(columns * rows), 2);
    // The division rounds down: 250 tiles give the player 83, which is no whole number of rows of
    // 10, so the border between the sides runs partway through a row.
    for (int i = 0; i < columns * rows / 3; ++i)
        g.owners[static_cast<size_t>(i)] = 1;
    level.hexGround = g;
    for (int s = 0; s < 3; ++s) {
        StageData stage;
        stage.number = s + 1;
        // Three stages of 2/9 of the depth fill the two thirds left by the player. At a depth of
        // 56.25 each is 12.5 deep, and their lines lie at 18.75, 31.25 and 43.75.
        stage.line = {0, 0, deep / 3.0f + static_cast<float>(s) * deep / 4.5f};
        stage.depth = deep / 4.5f;
        level.stages.push_back(stage);
    }
    return level;
}

GameObject* Build(const LevelData& level) {
    GameObject* map = GameObject::Create("RegionMap");
    RegionMap::Setup setup;
    for (const StageData& s : level.stages) {
        GameObject* stageObject = GameObject::Create("Stage", map);
        auto* stage = stageObject->AddComponent<MapStage>();
        stage->Configure(s.number, nullptr, GameObject::Create("Territory", stageObject), s.depth);
        setup.stages.emplace_back(stage);
    }
    LevelBuildContext context{map, setup};
    // Comes after the stages are in the setup, because the layout hands them their land.
    HexGroundLevelKind::Build(level, context);
    return map;
}

void BM_HexGroundLayout(benchmark::State& state) {
    Rig rig;
    const LevelData level = Level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        GameObject* map = Build(level);
        // Taking the map down and running a frame stay off the clock, so Build alone is measured
        // and maps don't pile up between iterations.
        state.PauseTiming();
        GameObject::Destroy(map);
        rig.engine.Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(state.range(0) * state.range(1));
}
// Level 10's ground, and the largest a level file may ask for.
BENCHMARK(BM_HexGroundLayout)->Args({10, 25})->Args({64, 64})->Unit(benchmark::kMillisecond);

void BM_FrameWithHexGround(benchmark::State& state) {
    Rig rig;
    // Argument 0 leaves the scene bare as the baseline; the difference from argument 1 is what the
    // ground adds to a frame.
    if (state.range(0) > 0) Build(Level(10, 25));
    rig.engine.Frame(1.0f / 60.0f);
    for (auto _ : state)
        rig.engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithHexGround)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HexFindPath(benchmark::State& state) {
    Rig rig;
    GameObject* map = Build(Level(64, 64));
    MapEditor* editor = map->GetComponentInChildren<MapEditor>();
    HexTile* from = editor->GetTile(HexCoordinates::FromOffsetCoordinates(0, 0));
    // Offsets count from 0, so 63, 63 is the corner opposite 0, 0 on a 64 × 64 ground.
    HexTile* to = editor->GetTile(HexCoordinates::FromOffsetCoordinates(63, 63));
    size_t steps = 0;
    for (auto _ : state)
        steps = editor->FindPath(from, to).size();
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_HexFindPath)->Unit(benchmark::kMicrosecond);

}  // namespace
