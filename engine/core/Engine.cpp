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
    c.deltaTime = c.pauses.empty() ? std::min(realDelta, c.maximumDeltaTime) * c.timeScale : 0.0f;
    c.time += c.deltaTime;

    ForEachSystem(&System::PollInput);
    scenes_->Tick();
    world_->RunStarts();

    while (c.fixedTime + c.fixedDeltaTime <= c.time + 1e-9) {
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        world_->RunFixedUpdate();
        ForEachSystem(&System::AfterFixedStep);
        c.inFixedStep = false;
    }

    world_->RunUpdate();
    ForEachSystem(&System::AfterUpdate);
    scheduler_.Tick();
    world_->RunLateUpdate();
    ForEachSystem(&System::AfterLateUpdate);
    ForEachSystem(&System::Render);
    world_->FlushDestroyed();
    ForEachSystem(&System::EndFrame);
}

std::vector<System*> Engine::Systems() const {
    std::vector<System*> out;
    out.reserve(systems_.size());
    for (const Slot& slot : systems_)
        out.push_back(slot.system.get());
    return out;
}

void Engine::Insert(FramePlace place, std::unique_ptr<System> system) {
    // After every system of the same place or before it: one place's systems keep the order of addition.
    const auto at = std::upper_bound(systems_.begin(), systems_.end(), place,
                                     [](FramePlace p, const Slot& slot) { return p < slot.place; });
    const auto index = static_cast<size_t>(at - systems_.begin());
    systems_.insert(at, Slot{place, std::move(system)});
    // Added during a hook in front of the running system: the walk moves along with it.
    if (walking_ && index <= walkIndex_) ++walkIndex_;
}

void Engine::ForEachSystem(void (System::*hook)()) {
    // By index: a hook may add a system (one made on first use), which must not break the walk.
    walking_ = true;
    for (walkIndex_ = 0; walkIndex_ < systems_.size(); ++walkIndex_)
        (systems_[walkIndex_].system.get()->*hook)();
    walking_ = false;
}

void Engine::RunFrames(int count, float realDelta) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        Frame(realDelta);
}

}  // namespace fl
