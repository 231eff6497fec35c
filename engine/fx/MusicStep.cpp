/*
 * Starts the step's tune, and on Stop ends the music only if that tune is still current.
 */
#include "engine/fx/MusicStep.h"

#include "engine/audio/SoundManager.h"

namespace fl {

void MusicStep::Play(const EffectPlay&) {
    SoundManager::Instance().PlayMusic(tune_);
}

void MusicStep::Stop() {
    SoundManager& sound = SoundManager::Instance();
    if (sound.CurrentMusic() == tune_) sound.StopMusic();
}

}  // namespace fl
