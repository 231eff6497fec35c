#pragma once
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace fl {

// One running game: objects, scenes, clocks, routines, random source and the modules. The newest
// engine is the current one that the static facades (Time, GameObject::Create…) talk to.
//
// Frame order: poll input → scene operations → Start of new components → fixed steps (FixedUpdate, then
// the modules' after-fixed-step work) → Update → the modules'
// after-update work (batched updates) → routines and delayed calls → LateUpdate → the modules'
// after-late-update work (tweens) → render → end-of-frame destruction.
class Engine {
  public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& GetWorld() { return *world_; }
    SceneManager& Scenes() { return *scenes_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Clock& GetClock() { return clock_; }
    Random& GetRandom() { return random_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame in which `realDelta` seconds of real time have passed.
    void Frame(float realDelta);
    void RunFrames(int count, float realDelta = 1.0f / 60.0f);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

  private:
    void ForEachSystem(void (System::*hook)());

    Engine* previous_;
    Clock clock_;
    Random random_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    bool quitRequested_ = false;
};

}  // namespace fl
