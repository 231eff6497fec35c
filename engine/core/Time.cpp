/*
 * Answers time queries from the current engine's Clock; the only state changed here is the pause
 * set, the time scale and the target frame rate.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace fl {

namespace {
// Looked up anew on each call, so no reference outlives a change of engine.
Clock& C() {
    return Engine::Current().GetClock();
}
}  // namespace

float Time::DeltaTime() {
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::GameTime() {
    return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time);
}
double Time::GameTimePrecise() {
    // Stays on frame time even inside a fixed step, where GameTime switches to fixedTime.
    return C().time;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::UnscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
double Time::UnscaledTimePrecise() {
    return C().unscaledTime;
}
float Time::TimeScale() {
    return C().pauses.empty() ? C().timeScale : 0.0f;
}
float Time::BaseTimeScale() {
    return C().timeScale;
}
void Time::SetPaused(const void* holder, bool paused) {
    if (paused) {
        C().pauses.insert(holder);
    } else {
        // With two holders, releasing one leaves the world paused; releasing a non-holder does
        // nothing.
        C().pauses.erase(holder);
    }
}
bool Time::Paused() {
    return !C().pauses.empty();
}
bool Time::PausedBy(const void* holder) {
    return C().pauses.count(holder) != 0;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so -0.5 stops the pace, yet Paused() stays false because no holder
    // was added.
    C().timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return C().fixedDeltaTime;
}
uint64_t Time::FrameCount() {
    return C().frameCount;
}
int Time::TargetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}

}  // namespace fl
