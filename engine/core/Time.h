#pragma once
#include <cstdint>
#include <set>

namespace fl {

// The clocks of the current engine. Game time follows the time scale; unscaled time does not.
// Inside FixedUpdate, DeltaTime answers the fixed step.
// The world stands still while anything holds a pause (a menu, a hidden window): game time stops and
// TimeScale answers 0; the scale set with SetTimeScale (the game's pace) comes back once the last
// holder lets go. Whatever must move over a pause runs on unscaled time.
class Time {
  public:
    static float DeltaTime();
    static float GameTime();
    static double GameTimePrecise();
    static float UnscaledDeltaTime();
    static float UnscaledTime();
    static double UnscaledTimePrecise();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // The pace set with SetTimeScale, paused or not.
    static float BaseTimeScale();
    // `holder` (any address that names the reason) holds the world still, or lets it go. Holding twice
    // is holding once.
    static void SetPaused(const void* holder, bool paused);
    static bool Paused();
    static bool PausedBy(const void* holder);
    static float FixedDeltaTime();
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

// The state behind Time, owned by the engine and advanced by its frame loop.
struct Clock {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::set<const void*> pauses;  // who holds the world still
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch never turns into a burst of fixed steps
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

}  // namespace fl
