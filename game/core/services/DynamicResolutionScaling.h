#pragma once
#include <deque>
#include <vector>

#include "game/base/Singleton.h"

namespace fl {

// Lowers the render scale when the frame rate stays low, and never raises it again. Every Granularity
// frames it samples the frame rate as 1 / the median frame time (the first sample after 5 frames);
// decisions come 2 s after the first frame, 5 s later and then every 20 s, each taking the median of
// the samples since the previous one. Without a render pipeline (headless) nothing is applied.
class DynamicResolutionScaling : public Singleton<DynamicResolutionScaling> {
  public:
    // Frames per frame-rate sample; a scene may change it.
    int Granularity = 15;

    // Waits `time` seconds of game time, then decides; that decision schedules its own follow-ups.
    void RecalcRenderScaleAfterTime(float time);
    void RecalculateScaleFactorBasedOnCurrentFps();

    // Per-scene tuning.
    void SetMinScales(float first, float second) {
        _minScale1 = first;
        _minScale2 = second;
    }
    void SetFpsToChangeScale(int fps) { _fpsToChangeScale = fps; }

    float CurrentScaleFactor() const { return _currentScaleFactor; }
    double AverageFps() const { return _averageFps; }  // the last sample
    float LastTimeToCheck() const { return _lastTimeToCheck; }

    // The element of rank ⌊(n − 1) / 2⌋ of the values in ascending order: the lower middle for an even
    // count. 0 for no values.
    static double Median(std::vector<double> values);

  protected:
    void Start() override;
    void Update() override;

  private:
    void ScheduleDecision(float delay);
    void Apply() const;

    float _minScale1 = 0.6f;
    float _minScale2 = 0.6f;
    int _fpsToChangeScale = 25;
    int _counter = 5;
    std::vector<double> _times;
    double _averageFps = 0;
    std::deque<double> _fpsSinceLastRecalculate;
    float _currentScaleFactor = 1;
    float _lastTimeToCheck = 0;
    bool _firstTime = true;
};

}  // namespace fl
