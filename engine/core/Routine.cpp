/*
 * Each overload stores in the promise what the coroutine now waits for, as a kind plus a frame,
 * deadline, predicate or child handle, then suspends it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace fl {

using P = Routine::promise_type;

P::Suspend P::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    // Asked in frame 10, this stores 11, so a check later in frame 10 fails.
    frame = Time::FrameCount() + 1;
    return {};
}
P::Suspend P::await_transform(Seconds s) {
    wait = WaitKind::GameTime;
    until = Time::GameTimePrecise() + s.value;
    return {};
}
P::Suspend P::await_transform(RealSeconds s) {
    wait = WaitKind::RealTime;
    until = Time::UnscaledTimePrecise() + s.value;
    return {};
}
P::Suspend P::await_transform(WaitUntil w) {
    wait = WaitKind::Condition;
    condition = std::move(w.condition);
    return {};
}
P::Suspend P::await_transform(Routine&& inner) {
    wait = WaitKind::Child;
    child = inner.Release();
    return {};
}

}  // namespace fl
