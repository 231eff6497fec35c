/*
 * Forwards set-up, play and stop to the steps in list order. Play resolves a position and goes
 * through PlayAt, which initializes on first use and gives all steps the same EffectPlay.
 */
#include "engine/fx/EffectPlayer.h"

namespace fl {

EffectStep* EffectPlayer::AddStep(std::unique_ptr<EffectStep> step) {
    if (!step) return nullptr;
    steps_.push_back(std::move(step));
    // The pass in Initialize has already run by then, so a late step is set up here.
    if (initialized_) steps_.back()->Initialize(owner_.Get());
    return steps_.back().get();
}

void EffectPlayer::Initialize(GameObject* owner) {
    owner_ = owner ? owner : gameObject();
    initialized_ = true;
    for (auto& step : steps_)
        step->Initialize(owner_.Get());
}

void EffectPlayer::Play() {
    GameObject* at = owner_ ? owner_.Get() : gameObject();
    PlayAt(at->transform().Position(), 1.0f);
}

void EffectPlayer::PlayAt(const glm::vec3& position, float intensity) {
    if (!IsActiveAndEnabled()) return;
    if (!initialized_) Initialize();  // a player used without set-up belongs to its own object
    EffectPlay play{position, intensity, owner_.Get(), direction_};
    ++plays_;
    for (auto& step : steps_)
        step->Play(play);
}

void EffectPlayer::Stop() {
    for (auto& step : steps_)
        step->Stop();
}

}  // namespace fl
