// Cost of dispatching the per-frame hooks: one frame over N live components that each do a little work.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

namespace {

class Spinner : public fl::Component {
  public:
    float angle = 0;

  protected:
    void Update() override { angle += fl::Time::DeltaTime(); }
};

void BM_FrameWithComponents(benchmark::State& state) {
    fl::Engine engine;
    const int count = static_cast<int>(state.range(0));
    // Both registered counts divide by four, 1000 giving 250 objects; a remainder would be dropped
    // here yet still counted in the rate below.
    const int perObject = 4;
    for (int i = 0; i < count / perObject; ++i) {
        fl::GameObject* go = fl::GameObject::Create("unit");
        for (int c = 0; c < perObject; ++c)
            go->AddComponent<Spinner>();
    }
    // Runs once untimed, so work done just on the first frame stays out of the loop.
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state)
        engine.Frame(1.0f / 60.0f);
    // Inverting the rate gives seconds per component: a 100 µs frame over 10000 components reads
    // 10 ns.
    state.counters["s_per_component"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
