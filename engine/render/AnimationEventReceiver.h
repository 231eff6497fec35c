#pragma once
#include <string>

namespace fl {

// Implemented by components that sit on an animated object and react to its clips' events (the hit
// moment of an attack, a tool strike). The animator looks them up on its own object when an event fires.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace fl
