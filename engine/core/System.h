#pragma once

namespace fl {

// An engine module that takes part in the frame at fixed points (see Engine::Frame), in the order of its
// FramePlace (FrameOrder.h).
class System {
  public:
    virtual ~System() = default;
    virtual void PollInput() {}
    virtual void AfterFixedStep() {}   // e.g. physics sync
    virtual void AfterUpdate() {}      // e.g. batched per-frame updates
    virtual void AfterLateUpdate() {}  // e.g. tweens
    virtual void Render() {}
    virtual void EndFrame() {}
};

}  // namespace fl
