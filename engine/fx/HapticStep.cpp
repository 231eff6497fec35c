/*
 * Pulses the device with the step's strength times the play's intensity.
 */
#include "engine/fx/HapticStep.h"

#include "engine/platform/Haptics.h"

namespace fl {

void HapticStep::Play(const EffectPlay& play) {
    Haptics::Pulse(strength_ * play.intensity);
}

}  // namespace fl
