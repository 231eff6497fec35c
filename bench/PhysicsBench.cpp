// Sphere casts and sphere overlaps against 2,000 colliders spread over a 60 × 120 map.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace {

using namespace fl;

// Times sphere casts, sphere overlaps and the sync of moved bodies. Field scatters 2,000 colliders
// of three shapes, prepares 1,000 rays with the ground points they aim at, and syncs once so the
// first measured query doesn't pay for the setup. A query benchmark goes through all 1,000 in each
// iteration, so its milliseconds also read as microseconds per query. The last benchmark moves
// bodies off the clock and times the sync alone.
struct Field {
    Engine engine{11};
    std::vector<Ray> rays;
    std::vector<glm::vec3> centres;

    Field() {
        Random& rnd = engine.GetRandom();
        for (int i = 0; i < 2000; ++i) {
            GameObject* go = GameObject::Create("body");
            // Layers repeat every 4 bodies and shapes every 3, so each layer gets all three shapes
            // over 12 bodies. Body 5 is a capsule on layer 9.
            go->SetLayer(8 + i % 4);
            go->transform().SetPosition(
                {rnd.Range(0.0f, 60.0f), rnd.Range(0.0f, 1.0f), rnd.Range(0.0f, 120.0f)});
            switch (i % 3) {
                case 0:
                    go->AddComponent<SphereCollider>()->SetRadius(0.4f);
                    break;
                case 1:
                    go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
                    break;
                default:
                    go->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
                    break;
            }
        }
        // Touch rays: from a camera high above, looking down at a slant.
        for (int i = 0; i < 1000; ++i) {
            const glm::vec3 ground(rnd.Range(0.0f, 60.0f), 0, rnd.Range(0.0f, 120.0f));
            // The start is about 36 units from the ground point, so the casts' reach of 300 goes
            // well past it.
            const glm::vec3 origin = ground + glm::vec3(0, 30, -20);
            rays.push_back({origin, glm::normalize(ground - origin)});
            centres.push_back(ground);
        }
        PhysicsWorld::Get().Sync();
    }
};

void BM_SphereCast1000(benchmark::State& state) {
    Field field;
    PhysicsWorld& world = PhysicsWorld::Get();
    // Holds up to ten hits per cast and is reused by all the casts.
    std::array<PhysicsHit, 10> hits;
    // Two of the four layers, so half of the 2,000 bodies can be hit.
    const uint32_t mask = Layers::Bit(8) | Layers::Bit(9);
    for (auto _ : state)
        for (const Ray& r : field.rays)
            benchmark::DoNotOptimize(world.SphereCastAll(r, 0.25f, hits, 300.0f, mask));
}
BENCHMARK(BM_SphereCast1000)->Unit(benchmark::kMillisecond);

void BM_SphereCastFirst1000(benchmark::State& state) {
    Field field;
    PhysicsWorld& world = PhysicsWorld::Get();
    // Only one hit is asked for here, but with a radius of 1 instead of 0.25 and no mask, so the
    // time doesn't compare directly with the ten-hit cast.
    PhysicsHit hit;
    for (auto _ : state)
        for (const Ray& r : field.rays)
            benchmark::DoNotOptimize(world.SphereCast(r, 1.0f, hit, 300.0f));
}
BENCHMARK(BM_SphereCastFirst1000)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere1000(benchmark::State& state) {
    Field field;
    PhysicsWorld& world = PhysicsWorld::Get();
    std::array<Collider*, 10> found{};
    for (auto _ : state)
        for (const glm::vec3& c : field.centres)
            benchmark::DoNotOptimize(world.OverlapSphere(c, 1.0f, found));
}
BENCHMARK(BM_OverlapSphere1000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The per-query sync when half of the 2,000 colliders moved since the last one (units walking).
void BM_SyncAfterHalfMoved(benchmark::State& state) {
    Field field;
    PhysicsWorld& world = PhysicsWorld::Get();
    // The list is a copy, and its pointers stay good because nothing is added or destroyed during
    // the run.
    std::vector<Collider*> colliders = world.Colliders();
    for (auto _ : state) {
        state.PauseTiming();
        // Every second collider moves by 0.01. The shifts add up, but 100 iterations come to just
        // 1 unit, so the spread of the bodies hardly changes.
        for (size_t i = 0; i < colliders.size(); i += 2) {
            Transform& t = colliders[i]->transform();
            t.SetPosition(t.Position() + glm::vec3(0.01f, 0, 0));
        }
        state.ResumeTiming();
        world.Sync();
    }
}
BENCHMARK(BM_SyncAfterHalfMoved)->Unit(benchmark::kMillisecond);

}  // namespace
