// A level with 200 fighting units drawn: 100 player fighters (half archers) against 100 enemies on a
// 60 × 120 map, in the melee after a 5 s march, seen from the game's camera angle at 540 × 960 through
// Mesa's software GL ES (LP_NUM_THREADS sets its threads). Time is the whole frame: game, fights, crowd,
// physics and drawing; CPU is the work of every thread.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/MeleeField.h"
#include "engine/core/Core.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/BattleTemplates.h"
#include "game/content/LevelBuilder.h"
#include "game/content/MainSceneBuilder.h"
#include "game/content/UnitTemplates.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/MapStage.h"
#include "game/units/UnitManager.h"
#include "game/units/WarriorUnit.h"

namespace {

using namespace fl;

// Times whole frames of a battle drawn into a hidden window. The window is opened first, and
// without one the benchmark is skipped. An inner block then builds the engine, renderer, camera,
// light, managers, map and both armies, and plays 300 frames before the clock starts. The block's
// end destroys the engine before the player data and the temporary folder are cleared, while the
// window, declared outside it, outlives the renderer that draws to it.
constexpr int kPerSide = 100;
// Has to divide kPerSide evenly, since the loops below always fill a squad: 100 gives 10 squads,
// but 105 would give 11 full ones and 110 fighters.
constexpr int kSquad = 10;

void BM_BattleFrameRendered(benchmark::State& state) {
    // The environment is set before the window opens because SDL and Mesa read it as they start.
    // With no X display SDL gets its offscreen driver; with one, its own choice is left alone.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::string error;
    Window::Settings settings;
    settings.hidden = true;
    auto window = Window::Open(settings, error);
    if (!window) {
        // SkipWithError only marks the run as failed and doesn't leave the function, so the return
        // is needed to stay clear of the null window.
        state.SkipWithError(error.c_str());
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "frontline-battle-render-bench";
    std::filesystem::create_directories(folder);
    DataFolder::SetOverride(folder);
    PlayerData::DestroyInstance();
    {
        Engine engine(5);
        engine.AddSystem<TweenSystem>();
        // The renderer can fail to start even with a window open, so it is asked whether it is
        // ready before anything is built on it.
        auto& render = engine.AddSystem<RenderSystem>(*window);
        if (!render.Ready()) {
            state.SkipWithError(render.StartError().c_str());
            return;
        }
        MainSceneBuilder::SetUpNavigation(2048);
        // The game's view at its highest: 55° down, the whole melee on screen.
        GameObject* eye = GameObject::Create("Main Camera");
        eye->AddComponent<Camera>();
        eye->transform().SetPosition({0, 26, 38});
        // From a height of 26, a view 55° down meets the ground about 18 units ahead, near z 56,
        // which is midway between the front ranks at 53 and 60.
        eye->transform().SetEulerAngles({55, 0, 0});
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetForward(glm::normalize(glm::vec3(-0.5f, -1.0f, 0.6f)));
        sun->AddComponent<DirectionalLight>();
        GameObject* managers = GameObject::Create("Managers");
        MainSceneBuilder::AddPlayManagers(managers);
        managers->AddComponent<GameManager>();

        GameObject* map = LevelBuilder::Build(bench::MeleeField());
        MapStage* first = map->GetComponentsInChildren<MapStage>().front();
        // Twenty columns 1.5 apart are 28.5 wide, so starting at -14.25 centres the armies on the
        // camera's x. Each side stands in 5 ranks; fighter 47 is column 7 of rank 2, at x -3.75.
        const int columns = 20;
        std::vector<GroupOfEnemies*> groups;
        for (int g = 0; g * kSquad < kPerSide; ++g) {
            std::vector<std::pair<UnitType, glm::vec3>> fighters;
            for (int k = 0; k < kSquad; ++k) {
                const int i = g * kSquad + k;
                fighters.push_back({i % 2 ? UnitType::Archer : UnitType::Warrior,
                                    {-14.25f + static_cast<float>(i % columns) * 1.5f, 0,
                                     60.0f + static_cast<float>(i / columns) * 1.2f}});
            }
            groups.push_back(BattleTemplates::MakeEnemyGroup(1, fighters, first->gameObject()));
        }
        NewGameplayManager::Instance()->InitializeMap(LevelInfo{}, nullptr);
        UnitManager* units = UnitManager::Instance();
        std::vector<std::vector<Ref<Unit>>> squads;
        for (int g = 0; g * kSquad < kPerSide; ++g) {
            std::vector<Ref<Unit>> squad;
            for (int k = 0; k < kSquad; ++k) {
                const int i = g * kSquad + k;
                Unit* u = UnitTemplates::MakeUnit(i % 2 ? UnitType::Archer : UnitType::Warrior, false);
                // The ranks run back from z 53 to 48.2, away from the enemy, whose ranks run from
                // 60 to 64.8.
                u->transform().SetPosition({-14.25f + static_cast<float>(i % columns) * 1.5f, 0,
                                            53.0f - static_cast<float>(i / columns) * 1.2f});
                squad.emplace_back(u);
            }
            units->CreatePlayerUnitsGroup(squad);
            squads.push_back(std::move(squad));
        }
        engine.RunFrames(2);
        for (size_t s = 0; s < squads.size(); ++s) {
            // Ten squads face ten groups, so each squad has a group of its own and the min changes
            // nothing at these sizes.
            GroupOfEnemies* group = groups[std::min(s, groups.size() - 1)];
            IFightingUnit* target = group->GetFightingUnits().front().Get();
            units->MoveGroupTo(squads[s], target->GetGameObject()->transform().Position(),
                               UnitStatus::MovingToFight, UnitStatus::Fighting, nullptr);
            // One pair opens each fight, while all ten of the squad have the order to march.
            units->CreateNewFight(dynamic_cast<IFightingUnit*>(squads[s].front().Get()), target);
        }
        engine.RunFrames(300);
        // The level's start moves the camera to its marks; the view of the melee is set afterwards.
        eye->transform().SetPosition({0, 26, 38});
        // Has to match the angle set at the start, or the draw and vertex counts would belong to
        // another view.
        eye->transform().SetEulerAngles({55, 0, 0});
        if (const char* shot = std::getenv("FRONTLINE_BENCH_SHOT")) {  // what the benchmark draws, to look at
            // The picture is taken by a drawn frame, so one is run here, before the clock starts,
            // and the cost of saving it stays out of the result.
            render.RequestScreenshot(shot);
            engine.Frame(1.0f / 60.0f);
        }
        // Waits for the drawing still queued from the frames before, which would otherwise be
        // charged to the first measured one.
        glFinish();
        // Each frame shows the one before: the time per frame over the run is the frame rate.
        for (auto _ : state)
            engine.Frame(1.0f / 60.0f);
        // The clock has stopped by now; this lets the last frame's drawing finish before the
        // results are read and the renderer is torn down.
        glFinish();
        int alive = 0;
        // Counts the active fighters of both sides together, so the result can be read against the
        // 200 that started.
        for (WarriorUnit* u : FindObjectsOfType<WarriorUnit>())
            alive += u->gameObject()->ActiveInHierarchy() ? 1 : 0;
        // These are the figures of the last frame alone, not an average: with fighters falling,
        // earlier frames may have drawn more.
        const RenderSystem::Stats stats = render.LastFrameStats();
        state.counters["alive"] = alive;
        state.counters["draws"] = static_cast<double>(stats.draws);
        state.counters["vertices"] = static_cast<double>(stats.vertices);
    }
    PlayerData::DestroyInstance();
    DataFolder::ClearOverride();
    std::filesystem::remove_all(folder);
}
// Software GL draws on threads of its own, so the CPU time is taken for the whole process and the
// wall clock gives the frame time. The count is fixed because each frame moves the battle on: 300
// frames are 5 s of it.
BENCHMARK(BM_BattleFrameRendered)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
