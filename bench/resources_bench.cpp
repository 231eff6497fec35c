// Resource drops: taking a piece from its pool, throwing it (landing search and arc tweens) and
// returning it (with a frame every 16 drops, as play would have), on a map with 300 obstacles; and the worst
// case of the landing search, where all 200 candidates are blocked.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenSystem.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcesManager.h"

namespace {

using namespace fl;

struct Map {
    Engine engine{5};
    ResourcesManager* manager = nullptr;

    explicit Map(bool blocked) {
        TweenSystem::Current();
        const int layer = Layers::NameToLayer("ResourceObstacles");
        if (blocked) {
            GameObject* go = GameObject::Create("Wall");
            go->SetLayer(layer);
            go->AddComponent<BoxCollider>()->SetSize({40, 2, 40});
        } else {
            Random& rnd = engine.GetRandom();
            for (int i = 0; i < 300; ++i) {
                GameObject* go = GameObject::Create("Rock");
                go->SetLayer(layer);
                go->transform().SetPosition({rnd.Range(-20.0f, 20.0f), 0, rnd.Range(-20.0f, 20.0f)});
                go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
            }
        }
        manager = ResourcesManager::Instance();
        PhysicsWorld::Get().Sync();
    }
};

void BM_DropThrowAndReturn(benchmark::State& state) {
    Map map(false);
    float x = 0;
    int drops = 0;
    for (auto _ : state) {
        Resource* r = map.manager->GetResourceById(ResourcesManager::CoinId, 3);
        r->transform().SetPosition({x, 0.3f, 0});
        r->ThrowResource(0.1f);
        map.manager->ReturnToPool(*r);
        x = x > 15 ? -15 : x + 0.7f;
        if (++drops % 16 == 0) map.engine.Frame(1.0f / 60.0f);  // killed tweens are swept by a frame
    }
}
BENCHMARK(BM_DropThrowAndReturn);

void BM_ThrowFullyBlocked(benchmark::State& state) {
    Map map(true);
    Resource* r = map.manager->GetResourceById(ResourcesManager::CoinId, 3);
    int throws = 0;
    for (auto _ : state) {
        r->transform().SetPosition({0, 0.3f, 0});
        r->ThrowResource(0.1f);
        if (++throws % 16 == 0) map.engine.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_ThrowFullyBlocked);

// One landing test on its own, for scale: the blocked search above makes 200 of these.
void BM_OneBlockedLandingTest(benchmark::State& state) {
    Map map(true);
    std::array<Collider*, 1> buffer{};
    const uint32_t mask = Layers::GetMask({"ResourceObstacles"});
    int found = 0;
    for (auto _ : state)
        found +=
            PhysicsWorld::Get().OverlapSphere({0.5f, 0.01f, 0.2f}, Resource::LandingRadius, buffer, mask);
    if (found != static_cast<int>(state.iterations())) state.SkipWithError("the wall was not found");
}
BENCHMARK(BM_OneBlockedLandingTest);

}  // namespace
