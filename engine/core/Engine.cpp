#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace fl {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(uint64_t seed)
    : previous_(g_current),
      random_(seed),
      world_(std::make_unique<World>()),
      scenes_(std::make_unique<SceneManager>(*world_)) {
    g_current = this;
}

Engine::~Engine() {
    // Objects go first: their OnDestroy may still talk to the modules and the scheduler.
    world_.reset();
    scenes_.reset();
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::Frame(float realDelta) {
    Clock& c = clock_;
    realDelta = std::max(0.0f, realDelta);
    ++c.frameCount;
    c.unscaledDeltaTime = realDelta;
    c.unscaledTime += realDelta;
    c.deltaTime = std::min(realDelta, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;

    for (auto& s : systems_)
        s->PollInput();
    scenes_->Tick();
    world_->RunStarts();

    while (c.fixedTime + c.fixedDeltaTime <= c.time + 1e-9) {
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        world_->RunFixedUpdate();
        for (auto& s : systems_)
            s->AfterFixedStep();
        c.inFixedStep = false;
    }

    world_->RunUpdate();
    scheduler_.Tick();
    world_->RunLateUpdate();
    for (auto& s : systems_)
        s->AfterLateUpdate();
    for (auto& s : systems_)
        s->Render();
    world_->FlushDestroyed();
    for (auto& s : systems_)
        s->EndFrame();
}

void Engine::RunFrames(int count, float realDelta) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        Frame(realDelta);
}

}  // namespace fl
