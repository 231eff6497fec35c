#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/fx/EffectStep.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleBurst.h"

namespace fl {

// A burst of particles at the play's position, `count` of them at intensity 1 (more or fewer with it).
// The burst lives on an object of its own, not under the owner, so a death burst outlives the dying
// object; that object goes once this step is gone and its last particle has faded.
class ParticlesStep : public EffectStep {
  public:
    ParticlesStep(const ParticleBurst::Settings& settings, int count,
                  std::shared_ptr<const Mesh> mesh = nullptr);
    ~ParticlesStep() override;
    ParticlesStep(const ParticlesStep&) = delete;
    ParticlesStep& operator=(const ParticlesStep&) = delete;

    void Play(const EffectPlay& play) override;
    ParticleBurst* Burst() const { return burst_.Get(); }

  private:
    ParticleBurst& EnsureBurst();

    ParticleBurst::Settings settings_;
    int count_;
    std::shared_ptr<const Mesh> mesh_;
    Ref<ParticleBurst> burst_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // watched by the burst's object
};

}  // namespace fl
