// One frame of the demo scene with 200 units at 540 × 960: the CPU half (game objects, animators,
// gathering and batching the draws) and the whole frame drawn by Mesa's software GL ES.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/demo/DemoScene.h"

namespace {

constexpr int kUnits = 200;
constexpr int kDemoUnits = 8;  // the demo's own walkers; the rest are added

// The demo with its units under way for half a second.
struct Demo {
    fl::Engine engine{7};
    fl::RenderQueue queue;
    Demo() {
        fl::DemoScene::Build(kUnits - kDemoUnits);
        engine.RunFrames(30);
    }
};

void BM_DemoFrameCpu(benchmark::State& state) {
    Demo demo;
    fl::Engine& engine = demo.engine;
    fl::RenderQueue& queue = demo.queue;
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        fl::RenderSystem::CollectScene(*fl::Camera::Main(), queue);
        benchmark::DoNotOptimize(queue.Batches().data());
    }
    state.counters["draws"] = static_cast<double>(queue.DrawCount());
    state.counters["batches"] = static_cast<double>(queue.Batches().size());
    state.counters["vertices"] = static_cast<double>(queue.VertexCount());
    state.counters["lowDetail"] = static_cast<double>(queue.LowDetailCount());
}
BENCHMARK(BM_DemoFrameCpu)->Unit(benchmark::kMillisecond);

void BM_DemoCollectOnly(benchmark::State& state) {
    Demo demo;
    fl::RenderQueue& queue = demo.queue;
    for (auto _ : state) {
        fl::RenderSystem::CollectScene(*fl::Camera::Main(), queue);
        benchmark::DoNotOptimize(queue.Batches().data());
    }
}
BENCHMARK(BM_DemoCollectOnly)->Unit(benchmark::kMillisecond);

void BM_DemoFrameRendered(benchmark::State& state) {
    // Without a display of its own the benchmark draws through SDL's off-screen driver (EGL, llvmpipe).
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::string error;
    fl::Window::Settings settings;
    settings.hidden = true;
    auto window = fl::Window::Open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        fl::Engine engine(7);
        auto& render = engine.AddSystem<fl::RenderSystem>(*window);
        if (!render.Ready()) {
            state.SkipWithError(render.StartError().c_str());
            return;
        }
        render.SetRenderScale(static_cast<float>(state.range(0)) / 100.0f);
        fl::DemoScene::Build(static_cast<int>(state.range(1)) - kDemoUnits);
        engine.RunFrames(30);
        glFinish();
        // A frame is shown when the next one has done its CPU half: the time per frame over many frames
        // is the frame rate a player sees.
        for (auto _ : state)
            engine.Frame(1.0f / 60.0f);
        glFinish();
        state.counters["pixels"] = window->DrawableSize().x * window->DrawableSize().y;
        const fl::RenderSystem::Stats stats = render.LastFrameStats();
        state.counters["draws"] = static_cast<double>(stats.draws);
        state.counters["vertices"] = static_cast<double>(stats.vertices);
    }
}
// CPU is the work of every thread (the rasteriser's too), less swayed by a busy machine than the time.
// The arguments are the render scale in percent (100, and 60, the scale a slow device drops to) and
// the number of units (8 is the plain demo: what a frame costs with next to nothing in it).
BENCHMARK(BM_DemoFrameRendered)
    ->Args({100, kUnits})
    ->Args({60, kUnits})
    ->Args({30, kUnits})
    ->Args({100, kDemoUnits})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
