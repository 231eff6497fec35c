// Cost of the tween step per frame with many move tweens running at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace {

// Each object moves back and forth without end, so every frame steps every tween.
struct Movers {
    fl::Engine engine;
    fl::TweenSystem& system = engine.AddSystem<fl::TweenSystem>(engine);

    explicit Movers(int count) {
        for (int i = 0; i < count; ++i) {
            fl::GameObject* o = fl::GameObject::Create("mover");
            const float x = static_cast<float>(i % 100);
            fl::Tweens::Move(o->transform(), {x, 1.0f, x * 0.5f}, 1.0f + static_cast<float>(i % 7) * 0.1f)
                .SetLoops(-1, fl::LoopType::Yoyo);
        }
        engine.Frame(1.0f / 60.0f);
    }
};

// A whole engine frame: the tween step plus the core's own per-frame work over the same objects.
void BM_FrameWithMoveTweens(benchmark::State& state) {
    Movers m(static_cast<int>(state.range(0)));
    for (auto _ : state)
        m.engine.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithMoveTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The tween step alone, with the last frame's clock.
void BM_TweenStepOnly(benchmark::State& state) {
    Movers m(static_cast<int>(state.range(0)));
    for (auto _ : state)
        m.system.AfterLateUpdate();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStepOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
