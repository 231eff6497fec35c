#pragma once
#include <string>

#include "engine/fx/EffectStep.h"

namespace fl {

// Starts a looping tune on the music channel (the game's background music is an effect player too).
// Playing it while the same tune runs leaves it running.
class MusicStep : public EffectStep {
  public:
    explicit MusicStep(std::string tune) : tune_(std::move(tune)) {}
    void Play(const EffectPlay& play) override;
    void Stop() override;

  private:
    std::string tune_;
};

}  // namespace fl
