/*
 * Turns raw frame times into a render scale in two stages: the per-frame update reduces a batch of
 * times to one rate sample, and a delayed decision compares the median of those samples with a
 * threshold. Each decision empties the sample list and schedules its successor, so the chain begun
 * at start keeps itself going.
 */
#include "game/core/services/DynamicResolutionScaling.h"

#include <algorithm>
#include <limits>

#include "engine/render/RenderSystem.h"

namespace fl {

namespace {
constexpr size_t kMaxSamples = 100;
constexpr float kFirstDelay = 2.0f;
constexpr float kSecondDelay = 5.0f;
constexpr float kLaterDelay = 20.0f;
}  // namespace

// Works on its own copy because nth_element reorders the values. Four values give rank (4 - 1) / 2
// = 1, the second smallest.
double DynamicResolutionScaling::Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto rank = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
    std::nth_element(values.begin(), rank, values.end());
    return *rank;
}

void DynamicResolutionScaling::Start() {
    _times.clear();
    _fpsSinceLastRecalculate.clear();
    _firstTime = true;
    _currentScaleFactor = 1;
    ScheduleDecision(kFirstDelay);
}

void DynamicResolutionScaling::Update() {
    if (_counter < 1 && !_times.empty()) {
        const double frameTime = Median(_times);
        // A frame of no time (a paused clock) counts as arbitrarily fast rather than dividing by zero.
        _averageFps = frameTime > 0 ? 1.0 / frameTime : std::numeric_limits<double>::infinity();
        _times.clear();
        _fpsSinceLastRecalculate.push_back(_averageFps);
        if (_fpsSinceLastRecalculate.size() > kMaxSamples) _fpsSinceLastRecalculate.pop_front();
        _counter = Granularity;
    }
    // Stored after the sampling above, so the current frame counts towards the next batch.
    _times.push_back(Time::UnscaledDeltaTime());
    --_counter;
}

void DynamicResolutionScaling::RecalcRenderScaleAfterTime(float time) {
    ScheduleDecision(time);
}

void DynamicResolutionScaling::ScheduleDecision(float delay) {
    Invoke("RecalculateScaleFactorBasedOnCurrentFps", delay,
           [this] { RecalculateScaleFactorBasedOnCurrentFps(); });
}

void DynamicResolutionScaling::RecalculateScaleFactorBasedOnCurrentFps() {
    // A single sample or none is too few for a median, so the latest rate stands in.
    const double fps = _fpsSinceLastRecalculate.size() >= 2
                           ? Median({_fpsSinceLastRecalculate.begin(), _fpsSinceLastRecalculate.end()})
                           : _averageFps;
    _fpsSinceLastRecalculate.clear();
    if (fps < _fpsToChangeScale) {
        // A decision takes at most one step down. With both minimums at 0.6 the second step never
        // happens, since 0.6 > 0.6 is false.
        if (_currentScaleFactor > _minScale1) {
            _currentScaleFactor = _minScale1;
            Apply();
        } else if (_currentScaleFactor > _minScale2) {
            _currentScaleFactor = _minScale2;
            Apply();
        }
    }
    _lastTimeToCheck = Time::UnscaledTime();
    // The flag is read before it is cleared, so just the first decision is followed by the short
    // delay.
    ScheduleDecision(_firstTime ? kSecondDelay : kLaterDelay);
    _firstTime = false;
}

void DynamicResolutionScaling::Apply() const {
    // No render system means no window: nothing has a render scale to set.
    if (RenderSystem* render = Engine::Current().GetSystem<RenderSystem>())
        render->SetRenderScale(_currentScaleFactor);
}

}  // namespace fl
