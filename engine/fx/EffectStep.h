#pragma once
#include "engine/fx/EffectPlay.h"

namespace fl {

class GameObject;

// One part of an effect player: a sound, a pulse, particles, a punch of a transform… Steps are owned
// by their player, initialised with its owner and played in the order they were added.
class EffectStep {
  public:
    virtual ~EffectStep() = default;
    // `owner` may be null (a player without one); a step keeps a Ref if it needs it later.
    virtual void Initialize(GameObject* owner) { (void)owner; }
    virtual void Play(const EffectPlay& play) = 0;
    virtual void Stop() {}
};

}  // namespace fl
