// Cost of the persistence work that runs during play: building and writing a save (atomic replace with a
// flush to disk), parsing a save, and loading the eight balance tables.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/save/PlayerData.h"

namespace {

using fl::PlayerData;

// A save as it looks some ten levels in: a few resources and a record per building, stage and pack.
PlayerData TypicalSave() {
    PlayerData d = PlayerData::GetNewSave();
    d.Resources = {{1, 120}, {2, 950}, {3, 40}, {4, 12}};
    for (int level = 1; level <= 10; ++level) {
        for (const char* building : {"Barracks", "Archery", "WorkerHome"})
            d.BuildingInfos.push_back({level, building, 1, true});
        d.StageInfos.push_back({level, 3});
        d.LevelResourcePackInfos.push_back({level, true});
    }
    return d;
}

void BM_SaveImage(benchmark::State& state) {
    const PlayerData d = TypicalSave();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.GetBinaryData());
    state.counters["bytes"] = static_cast<double>(d.GetBinaryData().size());
}
BENCHMARK(BM_SaveImage);

void BM_SaveWrite(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "frontline-save-bench";
    std::filesystem::create_directories(folder);
    PlayerData d = TypicalSave();
    d.SaveFile = folder / "save.bin";
    for (auto _ : state)
        if (!d.SaveInternal()) state.SkipWithError("write failed");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveParse(benchmark::State& state) {
    const std::vector<uint8_t> image = TypicalSave().GetBinaryData();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerData::ProcessPlayerData(image));
}
BENCHMARK(BM_SaveParse);

void BM_LoadBalanceTables(benchmark::State& state) {
    fl::Engine engine;
    for (auto _ : state) {
        fl::GameObject* go = fl::GameObject::Create("Balance");
        auto* balance = go->AddComponent<fl::BalanceManager>();  // loads all eight tables on waking
        benchmark::DoNotOptimize(balance->GetMaxUnitLevel());
        state.PauseTiming();
        fl::GameObject::Destroy(go);
        engine.Frame(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadBalanceTables)->Unit(benchmark::kMicrosecond);

}  // namespace
