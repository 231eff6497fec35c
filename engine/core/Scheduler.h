#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace fl {

class Component;

// Runs routines and delayed invocations once a frame, after Update. Every entry belongs to a component:
// routines end when it is disabled or destroyed, invocations when it is destroyed or they are cancelled.
class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    size_t RunningCount() const;

    void Invoke(Component& owner, const std::string& name, double at, std::function<void()> fn);
    void CancelInvoke(const Component& owner, const std::string& name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& name) const;

    void Tick();

  private:
    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        std::vector<Routine::Handle> stack;  // the awaited child routines on top
        bool stopped = false;
        bool running = false;
    };
    struct InvokeEntry {
        Ref<Component> owner;
        std::string name;
        double at;
        std::function<void()> fn;
        bool cancelled = false;
    };

    // Resumes until the routine waits on something not yet done; false once it has finished.
    bool Advance(RoutineEntry& e);
    static bool Ready(const Routine::promise_type& p);
    static void DestroyStack(RoutineEntry& e);
    void Compact();

    // Entries are boxed so that a routine or an invocation starting another one cannot move them.
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    RoutineId nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace fl
