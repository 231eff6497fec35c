// Cost of a HUD frame: layout and draw-list building for 50 rich-text labels with icons, with the
// labels' text unchanged (layouts cached) and with every label's number changing each frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Ui.h"

namespace {

// LabelText picks with i % 6, so that divisor has to match the number of names here.
const char* kIcons[] = {"RI_Wood", "RI_Coin", "RI_Stone", "RI_Iron", "RI_HP", "RI_Attack"};

// Every third label gets a second, smaller line: i = 3 with value 21 gives the RI_Iron sprite tag
// and 21, then lvl and 3 below. i = 1 stays on one line.
std::string LabelText(int i, int value) {
    return "<sprite name=\"" + std::string(kIcons[i % 6]) + "\"> " + std::to_string(value) +
           (i % 3 == 0 ? "\n<size=60%>lvl</size> " + std::to_string(i) : std::string());
}

struct Hud {
    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the raw pointers below, which own nothing.
    fl::Engine engine;
    fl::UiSystem* ui = nullptr;
    std::vector<fl::UiText*> labels;

    Hud() {
        engine.AddSystem<fl::TouchInput>(std::make_unique<fl::ScriptedTouchSource>());
        ui = &fl::UiSystem::Install(engine);
        fl::GameObject* canvasObject = fl::GameObject::Create("Hud");
        auto* canvas = canvasObject->AddComponent<fl::RectTransform>();
        canvasObject->AddComponent<fl::Canvas>();
        for (int i = 0; i < 50; ++i) {
            fl::GameObject* panel = fl::GameObject::Create("Panel" + std::to_string(i), canvasObject);
            auto* rect = panel->AddComponent<fl::RectTransform>();
            // The remainder gives the column and integer division the row, five across and ten
            // down: i = 7 is column 2, row 1, anchored at {0.4, 0.9}.
            rect->Place({(i % 5) * 0.2f, 1.0f - (i / 5) * 0.1f}, {0, 1}, {10, -10}, {200, 120});
            auto* bg = panel->AddComponent<fl::UiImage>();
            bg->SetSprite(*fl::IconAtlas::Default()->Find(fl::IconAtlas::kRounded));
            bg->SetType(fl::UiImage::Type::Sliced);
            bg->SetColor({0, 0, 0, 0.5f});
            fl::GameObject* labelObject = fl::GameObject::Create("Label", panel);
            auto* labelRect = labelObject->AddComponent<fl::RectTransform>();
            labelRect->Stretch({8, 8, 8, 8});
            auto* text = labelObject->AddComponent<fl::UiText>();
            text->SetFontSize(44);
            text->SetOutline(i % 2 == 0);
            text->SetText(LabelText(i, i * 7));
            labels.push_back(text);
        }
        (void)canvas;
    }
};

void BM_HudStaticText(benchmark::State& state) {
    Hud hud;
    fl::DrawList2D list;
    for (auto _ : state) {
        // Emptied before each build, so the counters read after the loop describe a single frame.
        list.Clear();
        hud.ui->BuildDrawList(list, {1080, 1920});
        benchmark::DoNotOptimize(list.indices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_HudStaticText)->Unit(benchmark::kMicrosecond);

void BM_HudChangingText(benchmark::State& state) {
    Hud hud;
    fl::DrawList2D list;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The number grows by 13 per frame, so a label's text differs from the one before: label 2
        // shows 15, then 28. Building the strings is part of the measured time.
        for (size_t i = 0; i < hud.labels.size(); ++i)
            hud.labels[i]->SetText(LabelText(static_cast<int>(i), frame * 13 + static_cast<int>(i)));
        list.Clear();
        hud.ui->BuildDrawList(list, {1080, 1920});
        benchmark::DoNotOptimize(list.indices.data());
    }
}
BENCHMARK(BM_HudChangingText)->Unit(benchmark::kMicrosecond);

// What game code pays to ask whether a point is over the HUD: a current layout, then the search.
void BM_HudLayoutAndHitTest(benchmark::State& state) {
    Hud hud;
    // No draw list is built here to pass a size in, so the screen is set before the first search.
    hud.ui->SetScreenSize({1080, 1920});
    float x = 0;
    for (auto _ : state) {
        // Sweeps the point in steps of 37 from 0 to 1110, just past the right edge, then back to
        // 0.
        x = x > 1080 ? 0 : x + 37;
        benchmark::DoNotOptimize(hud.ui->HitTest({x, 1500}));
    }
}
BENCHMARK(BM_HudLayoutAndHitTest);

// The same with one panel moving every time, so that each search follows a whole layout.
void BM_HudMovingPanelAndHitTest(benchmark::State& state) {
    Hud hud;
    hud.ui->SetScreenSize({1080, 1920});
    // The label's parent is its panel, so this is the rect of panel 0.
    auto* panel =
        hud.labels[0]->gameObject()->transform().Parent()->gameObject().GetComponent<fl::RectTransform>();
    float x = 0;
    for (auto _ : state) {
        x = x > 1080 ? 0 : x + 37;
        // A step of 37 shifts the panel by 0.37, and the wrap takes it from 21.1 back to 10, so
        // consecutive positions differ.
        panel->SetAnchoredPosition({10 + x * 0.01f, -10});
        benchmark::DoNotOptimize(hud.ui->HitTest({x, 1500}));
    }
    state.counters["rects_per_search"] =
        benchmark::Counter(static_cast<double>(hud.ui->RectsLaidOut()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HudMovingPanelAndHitTest);

void BM_BakeFont(benchmark::State& state) {
    auto file = fl::DataFolder::ContentPath() / "fonts" / "DejaVuSans.ttf";
    for (auto _ : state)
        benchmark::DoNotOptimize(fl::FontAtlas::Load(file));
}
// A fixed five iterations replaces the library's own search for a count, which would rerun the
// bake to find one.
BENCHMARK(BM_BakeFont)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildIconAtlas(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(fl::IconAtlas::Build());
}
BENCHMARK(BM_BuildIconAtlas)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
