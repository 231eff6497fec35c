/*
 * Emits a burst sized by the play's intensity from one particle object that is created at the
 * first play and reused by later ones. The object is held through a Ref, so if it has been
 * destroyed the next play builds another.
 */
#include "engine/fx/ParticlesStep.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/BurstReaper.h"

namespace fl {

ParticlesStep::ParticlesStep(const ParticleBurst::Settings& settings, int count,
                             std::shared_ptr<const Mesh> mesh)
    : settings_(settings), count_(std::max(count, 0)), mesh_(std::move(mesh)) {}

ParticlesStep::~ParticlesStep() = default;  // the reaper sees alive_ expire

ParticleBurst& ParticlesStep::EnsureBurst() {
    if (ParticleBurst* burst = burst_.Get()) return *burst;
    GameObject* go = GameObject::Create("EffectParticles");
    auto* burst = go->AddComponent<ParticleBurst>();
    burst->GetSettings() = settings_;
    if (mesh_) burst->SetMesh(mesh_);
    go->AddComponent<BurstReaper>(alive_);
    burst_ = burst;
    return *burst;
}

void ParticlesStep::Play(const EffectPlay& play) {
    if (!std::isfinite(play.intensity) || play.intensity <= 0.0f || count_ == 0) return;
    // Any play that asks for particles shows at least one.
    const float wanted =
        std::min(static_cast<float>(count_) * play.intensity, float(ParticleBurst::MaxParticles));
    // With a count of 20, intensity 0.5 gives 10 particles, while 0.01 gives 0.2, which rounds to
    // 0 and is raised to 1.
    const int count = std::max(1, static_cast<int>(std::lround(wanted)));
    ParticleBurst& burst = EnsureBurst();
    burst.transform().SetPosition(play.position);
    burst.Emit(count);
}

}  // namespace fl
