#pragma once
#include <memory>
#include <vector>

#include "engine/core/FrameOrder.h"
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
// the systems' AfterFixedStep: physics sync) → Update → the systems' AfterUpdate (batched updates) →
// routines and delayed calls → LateUpdate → the systems' AfterLateUpdate (crowd, then tweens) → Render →
// end-of-frame destruction → the systems' EndFrame (UI layout). At each of these hooks the systems run in
// the order of the FramePlace table (FrameOrder.h), whenever each was added.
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

    // Takes its FramePlace among the others, even when added during another system's hook: it then
    // joins the walk if its place is still ahead, else from the next hook on.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        Insert(FramePlaceOf<T>(), std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const Slot& slot : systems_)
            if (auto* t = dynamic_cast<T*>(slot.system.get())) return t;
        return nullptr;
    }
    // In frame order.
    std::vector<System*> Systems() const;

    // One frame in which `realDelta` seconds of real time have passed.
    void Frame(float realDelta);
    void RunFrames(int count, float realDelta = 1.0f / 60.0f);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

  private:
    struct Slot {
        FramePlace place;
        std::unique_ptr<System> system;
    };
    void Insert(FramePlace place, std::unique_ptr<System> system);
    void ForEachSystem(void (System::*hook)());

    Engine* previous_;
    Clock clock_;
    Random random_;
    Scheduler scheduler_;
    std::vector<Slot> systems_;  // in frame order
    size_t walkIndex_ = 0;       // the system a hook is running, while walking
    bool walking_ = false;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    bool quitRequested_ = false;
};

}  // namespace fl
