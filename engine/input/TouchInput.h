#pragma once
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/FrameOrder.h"
#include "engine/core/System.h"
#include "engine/input/TouchDetector.h"
#include "engine/input/TouchSource.h"

namespace fl {

// The touches of the current frame, refreshed in the poll-input phase so that Update code sees them.
// Each frame a touch changes phase at most once: a finger that goes down and up between two frames is
// Began in one frame and Ended in the next. Ended and Canceled touches are listed for one frame.
class TouchInput : public System {
  public:
    static constexpr FramePlace kFramePlace = FramePlace::TouchInput;
    explicit TouchInput(std::unique_ptr<TouchSource> source = nullptr);

    static TouchInput* Current();  // the current engine's, or null

    void SetSource(std::unique_ptr<TouchSource> source);
    TouchSource* Source() const { return source_.get(); }

    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* FindTouch(int fingerId) const;
    float WheelDelta() const { return wheel_; }  // notches this frame
    TouchDetector& Detector() { return detector_; }
    const TouchDetector& Detector() const { return detector_; }

    // Runs after each refresh, before the detector looks: the UI marks touches that began on it and
    // presses its buttons here.
    using UiHook = std::function<void(std::vector<Touch>& touches)>;
    void SetUiHook(UiHook hook) { uiHook_ = std::move(hook); }

    // Every live touch becomes Canceled at the next refresh and the source forgets its fingers.
    void Redetect() { redetect_ = true; }

    // One refresh with the events of `frame`; PollInput calls it with the engine's frame count.
    void Refresh(uint64_t frame);
    void PollInput() override;

  private:
    std::unique_ptr<TouchSource> source_;
    std::vector<Touch> touches_;
    std::vector<TouchEvent> events_;
    std::vector<TouchEvent> deferred_;  // second phase changes of a finger within one frame
    float wheel_ = 0.0f;
    bool redetect_ = false;
    UiHook uiHook_;
    TouchDetector detector_{*this};
};

}  // namespace fl
