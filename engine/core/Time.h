#pragma once
#include <cstdint>

namespace fl {

// The clocks of the current engine. Game time follows the time scale; unscaled time does not.
// Inside FixedUpdate, DeltaTime answers the fixed step.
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
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch never turns into a burst of fixed steps
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

}  // namespace fl
