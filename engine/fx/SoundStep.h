#pragma once
#include <string>

#include "engine/fx/EffectStep.h"

namespace fl {

// Plays a named effect on the sound manager's effects channel, louder or softer with the intensity.
class SoundStep : public EffectStep {
  public:
    explicit SoundStep(std::string sound, float volume = 1.0f) : sound_(std::move(sound)), volume_(volume) {}
    void Play(const EffectPlay& play) override;
    const std::string& Sound() const { return sound_; }

  private:
    std::string sound_;
    float volume_;
};

}  // namespace fl
