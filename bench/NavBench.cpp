// Navmesh build, cheap rescan and crowd steps on a 60 × 120 map with 20 buildings.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"

namespace {

using namespace fl;

// Times the navigation on one map: steps of a moving crowd, a navmesh built from nothing, and a
// scan after one building has appeared. Map lays out ground and buildings as box colliders on two
// layers, gives the layer masks to the Pathfinder and scans once, so each benchmark starts with a
// finished mesh. The Pathfinder is shared through Get(), so the Map has to be made first. Agents
// are added after that scan, as AddAgents asks for their paths at once.
constexpr int kGround = 8;
constexpr int kObstacle = 9;

struct Map {
    Engine engine{7};
    std::vector<NavAgent*> agents;
    BoxCollider* newBuilding = nullptr;

    Map() {
        GameObject* ground = GameObject::Create("ground");
        ground->SetLayer(kGround);
        // Half a unit down with a height of 1 puts the top of the ground at y 0; the centre at 30,
        // 60 makes it span 0 to 60 by 0 to 120.
        ground->transform().SetPosition({30, -0.5f, 60});
        ground->AddComponent<BoxCollider>()->SetSize({60, 1, 120});
        Random& rnd = engine.GetRandom();
        for (int i = 0; i < 20; ++i) {
            // A grid of 4 columns and 5 rows, each place shifted a little at random. Building 6 is
            // column 2, row 1, so it stands near x 34, z 32.
            const float x = 6.0f + static_cast<float>(i % 4) * 14.0f + rnd.Range(-2.0f, 2.0f);
            const float z = 8.0f + static_cast<float>(i / 4) * 24.0f + rnd.Range(-3.0f, 3.0f);
            Building({x, 1, z}, {rnd.Range(2.0f, 5.0f), 2, rnd.Range(2.0f, 5.0f)}, rnd.Range(0.0f, 90.0f));
        }
        newBuilding = Building({30, 1, 60}, {4, 2, 4}, 30.0f);
        // Switched off before the first scan, so the mesh starts without it and the rescan
        // benchmark can make it appear.
        newBuilding->SetEnabled(false);
        NavSettings s;
        s.walkableMask = Layers::Bit(kGround);
        s.obstacleMask = Layers::Bit(kObstacle);
        // Room for the largest crowd measured, 2000 agents.
        s.maxAgents = 2048;
        Pathfinder::Get().SetSettings(s);
        Pathfinder::Get().Scan();
    }

    BoxCollider* Building(const glm::vec3& at, const glm::vec3& size, float yaw) {
        GameObject* go = GameObject::Create("building");
        go->SetLayer(kObstacle);
        go->transform().SetPosition(at);
        go->transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // Keeps 1 unit away from the map's edges, but doesn't test the buildings, so a point can fall
    // inside one.
    glm::vec3 RandomPoint() {
        Random& rnd = engine.GetRandom();
        return {rnd.Range(1.0f, 59.0f), 0, rnd.Range(1.0f, 119.0f)};
    }

    void AddAgents(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("unit");
            go->transform().SetPosition(RandomPoint());
            auto* rvo = go->AddComponent<AvoidanceController>();
            rvo->SetRadius(0.4f);
            rvo->SetEnabled(i % 2 == 0);  // half of them avoid
            NavAgent* agent = go->AddComponent<NavAgent>();
            agent->SetDestination(RandomPoint());
            agent->SearchPath();
            agents.push_back(agent);
        }
    }
};

void BM_CrowdUpdate(benchmark::State& state) {
    Map map;
    map.AddAgents(static_cast<int>(state.range(0)));
    Pathfinder& nav = Pathfinder::Get();
    for (int i = 0; i < 60; ++i)
        nav.UpdateCrowd(1.0f / 60.0f);  // let the first paths settle
    int frame = 0;
    for (auto _ : state) {
        nav.UpdateCrowd(1.0f / 60.0f);
        // Once in 60 steps the agents that have arrived get a new goal; otherwise the crowd would
        // come to rest bit by bit and the steps would measure less and less movement. Handing out
        // the goals is off the clock.
        if (++frame % 60 == 0) {
            state.PauseTiming();
            for (NavAgent* a : map.agents)
                if (a->ReachedDestination()) {
                    a->SetDestination(map.RandomPoint());
                    a->SearchPath();
                }
            state.ResumeTiming();
        }
    }
    // Reports how many agents are really in the crowd instead of the number asked for, so a
    // shortfall shows in the result.
    int inCrowd = 0;
    for (NavAgent* a : map.agents)
        inCrowd += a->InCrowd() ? 1 : 0;
    state.counters["agents"] = inCrowd;
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_NavmeshBuild(benchmark::State& state) {
    Map map;
    Pathfinder& nav = Pathfinder::Get();
    for (auto _ : state) {
        // Without this the scan would start from the mesh already there, which is the other
        // benchmark's case. The clearing is part of the measured time.
        nav.Clear();
        benchmark::DoNotOptimize(nav.Scan());
    }
}
BENCHMARK(BM_NavmeshBuild)->Unit(benchmark::kMillisecond);

void BM_RescanAfterNewBuilding(benchmark::State& state) {
    Map map;
    map.AddAgents(500);
    Pathfinder& nav = Pathfinder::Get();
    for (auto _ : state) {
        state.PauseTiming();
        map.newBuilding->SetEnabled(true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(nav.Scan());
        state.PauseTiming();
        state.counters["obstacles"] = nav.ObstacleCount();
        // Takes the building out and scans again off the clock, so each iteration adds it to the
        // same starting mesh. The obstacle count is read before this, while the building still
        // stands.
        map.newBuilding->SetEnabled(false);
        nav.Scan();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RescanAfterNewBuilding)->Unit(benchmark::kMillisecond);

}  // namespace
