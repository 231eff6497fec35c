// Cost of the automation around a run: reading a long input script, replaying its touches through the
// touch input, and building the end-of-run report.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/input/TouchInput.h"
#include "game/replay/EventCounter.h"
#include "game/replay/ReplayScript.h"
#include "game/replay/ReplayTouchSource.h"
#include "game/replay/RunReport.h"

namespace {

// A drag every 10 frames: down, eight moves, up; about ten minutes of play at 60 frames a second.
std::string LongScript(int drags) {
    std::string text = "1 screen 540 960\n";
    for (int d = 0; d < drags; ++d) {
        const uint64_t start = 2 + static_cast<uint64_t>(d) * 10;
        text += fl::ReplayScript::TouchLine(start, {0, fl::TouchEvent::Kind::Down, {270.5f, 200.25f}});
        for (int m = 1; m <= 8; ++m)
            text += fl::ReplayScript::TouchLine(
                start + m, {0, fl::TouchEvent::Kind::Move, {270.5f + m, 200.25f + 40.0f * m}});
        text += fl::ReplayScript::TouchLine(start + 9, {0, fl::TouchEvent::Kind::Up, {278.5f, 520.25f}});
    }
    return text;
}

void BM_ParseScript(benchmark::State& state) {
    const std::string text = LongScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fl::ContentReport report;
        benchmark::DoNotOptimize(fl::ReplayScript::Parse(text, "bench.txt", report));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["lines"] = static_cast<double>(state.range(0) * 10 + 1);
}
BENCHMARK(BM_ParseScript)->Arg(360);

// Frames of an otherwise empty engine with the replay feeding the touch input.
void BM_ReplayFrames(benchmark::State& state) {
    fl::ContentReport report;
    const fl::ReplayScript script = fl::ReplayScript::Parse(LongScript(360), "bench.txt", report);
    for (auto _ : state) {
        state.PauseTiming();
        {
            fl::Engine engine;
            engine.AddSystem<fl::TouchInput>(std::make_unique<fl::ReplayTouchSource>(script));
            state.ResumeTiming();
            engine.RunFrames(3600);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = 3600;
}
BENCHMARK(BM_ReplayFrames)->Unit(benchmark::kMillisecond);

void BM_BuildReport(benchmark::State& state) {
    fl::Engine engine;
    fl::EventCounter events;
    for (int i = 0; i < 1000; ++i)
        fl::EventBus::Global().Execute(i % 3 ? "EnemyDead" : "ResourceChangedEvent");
    for (auto _ : state)
        benchmark::DoNotOptimize(fl::RunReport::Text(fl::RunReport::Build(1, events)));
}
BENCHMARK(BM_BuildReport);

}  // namespace
