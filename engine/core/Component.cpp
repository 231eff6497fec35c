/*
 * Turns changes in a component's enabled flag and its object's activity into hook calls. Refresh
 * does the work: it compares the wanted state with live_ and acts only on a difference, so
 * repeated calls are harmless. Routine and delayed-call requests go to the scheduler with this
 * component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace fl {

Component::~Component() {
    MarkDead();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Component::Refresh() {
    if (destroying_) return;
    if (owner_->ActiveInHierarchy() && !awoken_) {
        // Set before the call, so that SetEnabled inside Awake re-enters Refresh without running
        // Awake twice.
        awoken_ = true;
        Awake();
        if (destroying_ || !Alive()) return;
    }
    // Read after Awake, which may have changed either flag: a component that disables itself there
    // never gets OnEnable.
    bool want = enabled_ && owner_->ActiveInHierarchy() && awoken_;
    if (want == live_) return;
    live_ = want;
    if (live_) {
        // started_ stays false until RunStart, so startQueued_ is what stops a quick off-and-on
        // from queueing Start twice.
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            Engine::Current().GetWorld().QueueStart(this);
        }
        if (roster_ != Roster::None) Engine::Current().GetWorld().Enlist(this);
        OnEnable();
    } else {
        if (roster_ != Roster::None) Engine::Current().GetWorld().Delist(this);
        // live_ is already false here, so OnDisable cannot start a new routine.
        Engine::Current().GetScheduler().StopAll(*this);
        OnDisable();
    }
}

void Component::RunStart() {
    started_ = true;
    Start();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!live_) return 0;  // an inactive component cannot run routines
    return Engine::Current().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Engine::Current().GetScheduler().Stop(id);
}
void Component::StopAllRoutines() {
    Engine::Current().GetScheduler().StopAll(*this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    // Unlike StartRoutine this does not test live_: a disabled component can still schedule a
    // call.
    Engine::Current().GetScheduler().Invoke(*this, name, Time::GameTimePrecise() + delay, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) {
    Engine::Current().GetScheduler().CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
    Engine::Current().GetScheduler().CancelAllInvokes(*this);
}
bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().GetScheduler().IsInvoking(*this, name);
}

void Component::Destroy(Component* component) {
    if (component) Engine::Current().GetWorld().MarkForDestroy(component);
}

void Component::DropHook(HookBit hook) {
    if (owner_) owner_->world_.DropHook(updateIndex_, hook);
}

}  // namespace fl
