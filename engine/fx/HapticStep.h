#pragma once
#include "engine/fx/EffectStep.h"

namespace fl {

// A light vibration pulse, stronger or weaker with the intensity; nothing when vibration is off.
class HapticStep : public EffectStep {
  public:
    explicit HapticStep(float strength = 1.0f) : strength_(strength) {}
    void Play(const EffectPlay& play) override;

  private:
    float strength_;
};

}  // namespace fl
