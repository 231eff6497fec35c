#include "engine/fx/EffectPlayer.h"

namespace fl {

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
