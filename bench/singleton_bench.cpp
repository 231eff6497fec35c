// Cost of reaching a manager through Singleton<T>::Instance(): managers are looked up from per-unit code
// every frame, so the cached path is what counts.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "game/base/Singleton.h"

namespace fl {

class BenchManager : public Singleton<BenchManager> {};

namespace {

struct Plain {
    int value = 0;
};

// The instance exists and is cached: the call every manager access makes.
void BM_SingletonCachedInstance(benchmark::State& state) {
    Engine engine;
    GameObject::Create("manager")->AddComponent<BenchManager>();
    benchmark::DoNotOptimize(BenchManager::Instance());
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchManager::Instance());
}
BENCHMARK(BM_SingletonCachedInstance);

// The same for a plain object.
void BM_SingletonRawInstance(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(&SingletonRaw<Plain>::Instance());
}
BENCHMARK(BM_SingletonRawInstance);

// The first access of a level: a search of the loaded scenes among `range(0)` other objects.
void BM_SingletonFirstLookup(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        GameObject::Create("filler");
    BenchManager* manager = GameObject::Create("manager")->AddComponent<BenchManager>();
    for (auto _ : state) {
        state.PauseTiming();
        GameObject::Destroy(manager->gameObject());
        engine.Frame(1.0f / 60.0f);
        manager = GameObject::Create("manager")->AddComponent<BenchManager>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(BenchManager::Instance());
    }
}
BENCHMARK(BM_SingletonFirstLookup)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fl
