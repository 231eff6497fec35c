/*
 * Drives each routine as a stack of coroutine handles with the awaited child on top, and runs
 * delayed callbacks. Start advances a routine to its first wait at once; from then on Tick asks
 * Ready about the top handle and calls Advance when its wait is over. Stopping or cancelling flags
 * an entry but leaves it in place, and Compact erases flagged entries once no tick is under way,
 * so indices stay valid while user code runs.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace fl {

namespace {
// Compares life tokens instead of calling Get(), so it also matches an owner already marked dead.
bool Owns(const Ref<Component>& ref, const Component& owner) {
    return ref.RawToken() == owner.Token();
}
}  // namespace

Scheduler::~Scheduler() {
    for (auto& e : routines_)
        DestroyStack(*e);
}

RoutineId Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->stack.push_back(h);
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    RoutineId id = e.id;
    if (!Advance(e)) e.stopped = true;
    if (!ticking_) Compact();
    // The id is returned even if the routine has already finished; 0 means there was no coroutine
    // to start.
    return id;
}

void Scheduler::Stop(RoutineId id) {
    for (auto& e : routines_) {
        if (e->id != id || e->stopped) continue;
        e->stopped = true;
        // A running routine may be stopping itself, and its frame cannot be destroyed while it
        // executes. Advance destroys the stack once control comes back.
        if (!e->running) DestroyStack(*e);
    }
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& e : routines_) {
        if (e->stopped || !Owns(e->owner, owner)) continue;
        e->stopped = true;
        if (!e->running) DestroyStack(*e);
    }
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->stopped; }));
}

void Scheduler::Invoke(Component& owner, const std::string& name, double at, std::function<void()> fn) {
    invokes_.push_back(std::make_unique<InvokeEntry>(InvokeEntry{&owner, name, at, std::move(fn)}));
}

void Scheduler::CancelInvoke(const Component& owner, const std::string& name) {
    for (auto& v : invokes_)
        if (Owns(v->owner, owner) && v->name == name) v->cancelled = true;
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    for (auto& v : invokes_)
        if (Owns(v->owner, owner)) v->cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](auto& v) { return !v->cancelled && Owns(v->owner, owner) && v->name == name; });
}

bool Scheduler::Ready(const Routine::promise_type& p) {
    switch (p.wait) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::Frame:
            return Time::FrameCount() >= p.frame;
        // A 0.5 second wait begun at 3.0 is ready from 3.5. If the tick comes at 3.52, the next
        // such wait ends at 4.02, so overshoot adds up in a loop.
        case Routine::WaitKind::GameTime:
            return Time::GameTimePrecise() >= p.until;
        case Routine::WaitKind::RealTime:
            return Time::UnscaledTimePrecise() >= p.until;
        case Routine::WaitKind::Condition:
            return !p.condition || p.condition();
        // Advance replaces this wait by pushing the child or resuming the parent, so a routine
        // does not rest here between ticks.
        case Routine::WaitKind::Child:
            return false;
    }
    return false;
}

// When a parent awaits a child, the child is pushed and resumed within the same call; if it ends
// without waiting, it is popped and the parent resumes, still in that call.
bool Scheduler::Advance(RoutineEntry& e) {
    e.running = true;
    while (!e.stopped) {
        Routine::Handle h = e.stack.back();
        h.promise().wait = Routine::WaitKind::None;
        h.resume();
        if (e.stopped) break;
        if (h.done()) {
            h.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) break;
            continue;  // the parent goes on right after its child ends
        }
        auto& p = h.promise();
        if (p.wait == Routine::WaitKind::Child) {
            Routine::Handle child = std::exchange(p.child, {});
            // Awaiting an empty Routine counts as already finished, so the parent is resumed
            // again.
            if (!child) continue;
            e.stack.push_back(child);
            continue;  // a child starts at once
        }
        break;  // waiting
    }
    e.running = false;
    if (e.stopped) {
        DestroyStack(e);
        return false;
    }
    return !e.stack.empty();
}

void Scheduler::DestroyStack(RoutineEntry& e) {
    // Each handle was released from its Routine when it was pushed, so the stack is its one owner.
    for (auto h : e.stack)
        if (h) h.destroy();
    e.stack.clear();
}

void Scheduler::Tick() {
    ++ticking_;
    // The size is read once, so routines started during the loop are first checked next tick;
    // Start has already run them to their first wait.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped) continue;
        if (!e.owner) {
            e.stopped = true;
            DestroyStack(e);
            continue;
        }
        if (!Ready(e.stack.back().promise())) continue;
        if (!Advance(e)) e.stopped = true;
    }
    const double now = Time::GameTimePrecise();
    for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
        InvokeEntry& v = *invokes_[i];
        if (v.cancelled) continue;
        if (!v.owner) {
            v.cancelled = true;
            continue;
        }
        if (now < v.at) continue;
        // Flagged and moved out before the call, so fn can invoke the same name again and
        // IsInvoking does not count the current one.
        v.cancelled = true;
        auto fn = std::move(v.fn);
        fn();
    }
    --ticking_;
    Compact();
}

void Scheduler::Compact() {
    if (ticking_) return;
    // A Start nested in another routine outside a tick gets here while the outer one is still
    // executing; the running flag keeps that entry.
    std::erase_if(routines_, [](auto& e) { return e->stopped && !e->running; });
    std::erase_if(invokes_, [](auto& v) { return v->cancelled; });
}

}  // namespace fl
