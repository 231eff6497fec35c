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
    std::string error;
    Window::Settings settings;
    settings.size = {o.windowWidth, o.windowHeight};
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        std::cerr << "frontline: " << error << ".\n"
                  << "frontline: to run without a window, use 'frontline --headless'.\n";
        return 1;
    }
    // The window outlives the engine: the render system frees its GL objects while the context is current.
    int status = 0;
    {
        Engine engine(o.seed);
        Automation automation(App::AutomationOptions(o));
        engine.AddSystem<WindowSystem>(*window);
        RenderSystem& render = engine.AddSystem<RenderSystem>(*window);
        if (!render.Ready()) {
            std::cerr << "frontline: the renderer cannot start: " << render.StartError() << "\n"
                      << "frontline: to run without a window, use 'frontline --headless'.\n";
            return 1;
        }
        // The built-in player's finger takes the place of the real touches (the mouse then does nothing).
        if (o.autoplay) {
            automation.SetPlayer(AutoPlayer::WithDefaultTactics({std::numeric_limits<int>::max()}));
            GameManager::StartAtSpeed(1);
        }
        // After the window's systems, so that replayed or recorded touches are polled after SDL's.
        std::string automationError;
        if (!automation.Begin(engine, automationError)) {
            std::cerr << "frontline: " << automationError << "\n";
            return 1;
        }
        // The UI draws over the 3D scene at full window resolution.
        render.AddOverlay([](DrawList2D& list, glm::ivec2 windowPixels) {
            if (UiSystem* ui = UiSystem::Instance()) ui->BuildDrawList(list, windowPixels);
        });
        // A screenshot run steps time by a fixed 1/60 s and does not wait, so the picture is repeatable.
        const bool shooting = !o.screenshot.empty();
        if (auto deficiency = ColourVision::Parse(o.colourVision))
            render.SetScreenshotFilter(
                [d = *deficiency](std::vector<uint8_t>& rgba) { ColourVision::SimulatePicture(rgba, d); });
        DeviceServices::Start(shooting ? DeviceServices::Mode::NoDevices : DeviceServices::Mode::Devices);
        if (o.demo) {
            DemoHud::BuildDemo(o.demoUnits);
        } else {
            MainSceneBuilder::Build({o.cheats});
            App::ApplyLevel(o);
        }
        auto stats = std::make_shared<FrameStats>();
        Ref<FrameStatsOverlay> overlay = FrameStatsOverlay::Create(stats, o.frameStats);
        const int keys = SdlEventHub::AddHandler([overlay](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat)
                if (FrameStatsOverlay* shown = overlay.Get()) shown->Toggle();
        });
        if (UiSystem* ui = UiSystem::Instance()) {
            const float k = window->PixelsPerPoint();
            ui->SetSafeAreaInsets(glm::vec4(o.safeLeft, o.safeBottom, o.safeRight, o.safeTop) * k);
        }

        // A screenshot needs a frame drawn, so --frames 0 still draws one.
        const int frames = shooting ? std::max(o.frames.value_or(60), 1) : o.frames.value_or(-1);
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        uint64_t last = SDL_GetPerformanceCounter();
        for (int done = 0; !engine.QuitRequested() && (frames < 0 || done < frames); ++done) {
            if (shooting && done == frames - 1) render.RequestScreenshot(o.screenshot);
            const uint64_t now = SDL_GetPerformanceCounter();
            float delta =
                shooting ? 1.0f / 60.0f : static_cast<float>(now - last) / static_cast<float>(frequency);
            last = now;
            engine.Frame(delta);
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const RenderSystem::Stats drawn = render.LastFrameStats();
            stats->Add(spent * 1000.0, drawn.draws, drawn.vertices);
            const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
            if (!shooting) {
                const double wait = 1.0 / fps - spent;
                if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
        SdlEventHub::RemoveHandler(keys);
        automation.SetFrameTime(stats->Json());
        if (!App::FinishSave()) status = 1;
        DeviceServices::Stop();
        if (shooting) {
            if (!render.ScreenshotTaken()) {
                std::cerr << "frontline: no screenshot written"
                          << (render.ScreenshotError().empty() ? " (the window closed first)"
                                                               : ": " + render.ScreenshotError())
                          << "\n";
                status = 1;
            } else {
                std::cout << "frontline: screenshot written to " << o.screenshot << "\n";
            }
        }
        if (!App::FinishAutomation(automation)) status = 1;
    }
    return status;
}

}  // namespace fl
