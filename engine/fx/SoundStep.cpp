/*
 * Plays the named sound at the step's volume times the intensity.
 */
#include "engine/fx/SoundStep.h"

#include "engine/audio/SoundManager.h"

namespace fl {

void SoundStep::Play(const EffectPlay& play) {
    SoundManager::Instance().PlayEffect(sound_, volume_ * play.intensity);
}

}  // namespace fl
