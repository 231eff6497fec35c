#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/App.h"

namespace fl {

class Engine;
class FrameStats;
class RenderSystem;
class Window;

// The windowed game: opens the window, adds the window and render systems, builds the main scene (or
// the demo) and runs frames until the window closes or --frames ends. The desktop drives the frames in
// a loop of its own (Run); the browser, from its frame callback (WebApp).
class WindowApp {
  public:
    // The desktop's loop, paced to the target frame rate; the process's exit status.
    static int Run(const App::Options& options);

    // Opens the window and builds the game; null (with the exit status in `status`) when it cannot.
    static std::unique_ptr<WindowApp> Open(const App::Options& options, int& status);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // One frame; false once the run is over (the window closed, --frames reached).
    bool Frame();
    // Seconds the last frame took, for the loop's pacing.
    double LastFrameSeconds() const { return lastFrameSeconds_; }
    bool Shooting() const { return shooting_; }
    // Ends the run: writes what is waiting (save, recording, report, screenshot); the exit status.
    int Close();

    // The frames drawn so far: {frames, meanMs, p95Ms, worstMs, draws, vertices} (FrameStats).
    nlohmann::json FrameTimes() const;

    Engine& GetEngine() { return *engine_; }
    Automation& GetAutomation() { return *automation_; }
    Window& GetWindow() { return *window_; }

  private:
    WindowApp() = default;

    // Declared first, destroyed last: the render system frees its GL objects while the context is current.
    std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Automation> automation_;
    RenderSystem* render_ = nullptr;  // owned by the engine
    std::shared_ptr<FrameStats> stats_;
    App::Options options_;
    int keysHandler_ = 0;
    bool shooting_ = false;
    bool closed_ = false;
    int frames_ = -1;  // frames to run, or -1 for as long as the window is open
    int done_ = 0;
    uint64_t last_ = 0;
    double lastFrameSeconds_ = 0.0;
};

}  // namespace fl
