// A whole level played by the autoplayer, headless at the fixed 1/60 s step on one core, for every
// shipped level: "game_s_per_s" is how many seconds of game pass in a second of the machine (the
// multiple of real time, by the process's CPU time so that a busy machine does not cloud it); "won" is
// 1 when the bot took the level.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "game/autoplay/AutoPlayRun.h"
#include "game/base/ContentReport.h"
#include "game/core/flow/LevelsList.h"

namespace {

void PlayLevel(benchmark::State& state, int level) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("frontline-autoplay-bench-" + std::to_string(level));
    double gameSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        state.ResumeTiming();
        fl::AutoPlayRun::Options options;
        options.level = level;
        options.dataFolder = folder;
        const fl::AutoPlayRun::Result result = fl::AutoPlayRun::Play(options);
        gameSeconds += result.frames / 60.0;
        won = result.level.won ? 1 : 0;
    }
    std::filesystem::remove_all(folder);
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["won"] = won;
}

// One benchmark per level of the shipped list, named after its scene.
const bool registered = [] {
    fl::ContentReport report;
    const fl::LevelsList list = fl::LevelsList::Load(fl::DataFolder::ContentPath() / "levels.json", report);
    int number = 0;
    for (const fl::LevelInfo& info : list.Levels()) {
        const int level = ++number;
        benchmark::RegisterBenchmark(("AutoplayBench/" + info.SceneName).c_str(),
                                     [level](benchmark::State& state) { PlayLevel(state, level); })
            ->Unit(benchmark::kSecond)
            ->Iterations(2);
    }
    return true;
}();

}  // namespace
