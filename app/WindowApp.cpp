/*
 * Brings up the windowed game, steps it and shuts it down. Open builds the window, the engine with
 * its systems, the automation and then the scene; a failure on the way returns null and destroys
 * what was built so far. Frame advances the engine once and measures the work, which Run turns
 * into a pause. Close comes last, because it destroys the engine that Frame needs.
 */
#include "app/WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <limits>

#include "app/DeviceServices.h"
#include "app/FrameStats.h"
#include "app/FrameStatsOverlay.h"
#include "engine/core/Core.h"
#include "engine/platform/SdlEventHub.h"
#include "engine/render/ColourVision.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/flow/GameManager.h"
#include "game/demo/DemoHud.h"

namespace fl {

int WindowApp::Run(const App::Options& o) {
    int status = 0;
    std::unique_ptr<WindowApp> app = Open(o, status);
    if (!app) return status;
    while (app->Frame()) {
        if (app->Shooting()) continue;
        const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        // At 60 frames a second a frame that took 6 ms leaves 16.67 - 6 = 10.67 ms, cut to a delay
        // of 10. A frame slower than its share gives a negative wait and the next one starts at
        // once.
        const double wait = 1.0 / fps - app->LastFrameSeconds();
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return app->Close();
}

std::unique_ptr<WindowApp> WindowApp::Open(const App::Options& o, int& status) {
    // Failure is assumed until the end of Open, so each early return below reports 1 without
    // setting it again.
    status = 1;
    std::string error;
    Window::Settings settings;
    settings.size = {o.windowWidth, o.windowHeight};
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<WindowApp> app(new WindowApp());
    // Copied because Frame and Close still read the options after the caller's object may be gone,
    // as in the browser, where Run returns at once.
    app->options_ = o;
    app->window_ = Window::Open(settings, error);
    if (!app->window_) {
        std::cerr << "frontline: " << error << ".\n"
                  << "frontline: to run without a window, use 'frontline --headless'.\n";
        return nullptr;
    }
    Window& window = *app->window_;
    app->engine_ = std::make_unique<Engine>(o.seed);
    Engine& engine = *app->engine_;
    app->automation_ = std::make_unique<Automation>(App::AutomationOptions(o));
    engine.AddSystem<WindowSystem>(window);
    RenderSystem& render = engine.AddSystem<RenderSystem>(window);
    app->render_ = &render;
    if (!render.Ready()) {
        std::cerr << "frontline: the renderer cannot start: " << render.StartError() << "\n"
                  << "frontline: to run without a window, use 'frontline --headless'.\n";
        return nullptr;
    }
    // The built-in player's finger takes the place of the real touches (the mouse then does nothing).
    if (o.autoplay) {
        app->automation_->SetPlayer(AutoPlayer::WithDefaultTactics({std::numeric_limits<int>::max()}));
        GameManager::StartAtSpeed(1);
    }
    // After the window's systems, so that replayed or recorded touches are polled after SDL's.
    if (!app->automation_->Begin(engine, error)) {
        std::cerr << "frontline: " << error << "\n";
        return nullptr;
    }
    // The UI draws over the 3D scene at full window resolution.
    render.AddOverlay([](DrawList2D& list, glm::ivec2 windowPixels) {
        // Looked up on each call, not captured, because the overlay is registered before the scene
        // is built. Without a UI nothing is added.
        if (UiSystem* ui = UiSystem::Instance()) ui->BuildDrawList(list, windowPixels);
    });
    // A screenshot run steps time by a fixed 1/60 s and does not wait, so the picture is repeatable.
    app->shooting_ = !o.screenshot.empty();
    // A name that does not parse leaves the screenshot unfiltered. The value is copied into the
    // lambda, which outlives this block.
    if (auto deficiency = ColourVision::Parse(o.colourVision))
        render.SetScreenshotFilter(
            [d = *deficiency](std::vector<uint8_t>& rgba) { ColourVision::SimulatePicture(rgba, d); });
    DeviceServices::Start(app->shooting_ ? DeviceServices::Mode::NoDevices : DeviceServices::Mode::Devices);
    // The demo comes before the hex editor and the editor before a normal level, so only one of
    // them is built. Close tests the same two options.
    if (o.demo) {
        DemoHud::BuildDemo(o.demoUnits);
    } else if (!o.editHex.empty()) {
        if (!App::BuildHexEditor(o)) return nullptr;
    } else {
        // A person at the window meets the terms once; scripted and pictured runs play at once.
        MainSceneBuilder::Build({o.cheats, !o.autoplay && o.replay.empty() && !app->shooting_});
        App::ApplyLevel(o);
    }
    // Shared with the overlay: Frame adds to it, and FrameTimes and Close read it as JSON.
    app->stats_ = std::make_shared<FrameStats>();
    Ref<FrameStatsOverlay> overlay = FrameStatsOverlay::Create(app->stats_, o.frameStats);
    // The handler keeps a Ref and asks for the pointer at each press, so an overlay destroyed
    // meanwhile is skipped. Repeats are ignored, so holding the key toggles once.
    app->keysHandler_ = SdlEventHub::AddHandler([overlay](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat)
            if (FrameStatsOverlay* shown = overlay.Get()) shown->Toggle();
    });
    if (UiSystem* ui = UiSystem::Instance()) {
        // The options give the insets in points: 40 at the top with a scale of 3 becomes 120
        // pixels.
        const float k = window.PixelsPerPoint();
        ui->SetSafeAreaInsets(glm::vec4(o.safeLeft, o.safeBottom, o.safeRight, o.safeTop) * k);
    }
    // A screenshot needs a frame drawn, so --frames 0 still draws one.
    app->frames_ = app->shooting_ ? std::max(o.frames.value_or(60), 1) : o.frames.value_or(-1);
    // Taken last, so that the time spent building does not count in the first frame's delta.
    app->last_ = SDL_GetPerformanceCounter();
    status = 0;
    return app;
}

// Defined here because the header only forward-declares the types its unique_ptr members must
// delete.
WindowApp::~WindowApp() = default;

bool WindowApp::Frame() {
    // With frames_ at 60, done_ goes from 0 to 59 and the 61st call returns false; a negative
    // frames_ sets no limit.
    if (closed_ || engine_->QuitRequested() || (frames_ >= 0 && done_ >= frames_)) return false;
    // Asked for before the engine's last frame runs, at done_ 59 of 60, so that this frame can
    // still be captured.
    if (shooting_ && done_ == frames_ - 1) render_->RequestScreenshot(options_.screenshot);
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t now = SDL_GetPerformanceCounter();
    const float delta =
        shooting_ ? 1.0f / 60.0f : static_cast<float>(now - last_) / static_cast<float>(frequency);
    last_ = now;
    engine_->Frame(delta);
    // The work of this frame alone, while delta runs from start to start and includes the pause in
    // Run.
    lastFrameSeconds_ = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    const RenderSystem::Stats drawn = render_->LastFrameStats();
    stats_->Add(lastFrameSeconds_ * 1000.0, drawn.draws, drawn.vertices);
    ++done_;
    return true;
}

nlohmann::json WindowApp::FrameTimes() const {
    return stats_->Json();
}

// A failed step sets the status to 1 and the later steps still run. Only the first call's result
// counts, as a repeated call does nothing and returns 0.
int WindowApp::Close() {
    if (closed_) return 0;
    closed_ = true;
    int status = 0;
    SdlEventHub::RemoveHandler(keysHandler_);
    // Handed over before FinishAutomation below, so that the figures are there when it runs.
    automation_->SetFrameTime(stats_->Json());
    if (!App::FinishSave()) status = 1;
    DeviceServices::Stop();
    if (shooting_) {
        // No picture and no error text means the request was not reached, for example when the
        // window closed at frame 20 of 60.
        if (!render_->ScreenshotTaken()) {
            std::cerr << "frontline: no screenshot written"
                      << (render_->ScreenshotError().empty() ? " (the window closed first)"
                                                             : ": " + render_->ScreenshotError())
                      << "\n";
            status = 1;
        } else {
            std::cout << "frontline: screenshot written to " << options_.screenshot << "\n";
        }
    }
    if (!App::FinishAutomation(*automation_)) status = 1;
    if (!options_.demo && options_.editHex.empty() && !App::SomethingWasPlayed()) status = 1;
    // Destroyed after the last use of render_, which dangles from here on, and while window_ still
    // exists. closed_ keeps Frame from touching either pointer.
    engine_.reset();
    return status;
}

}  // namespace fl
