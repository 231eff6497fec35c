/*
 * Emit fills a particle list, Update ages it through Step, and CollectDraws queues one draw per
 * particle. Positions are in world space, so particles in flight don't follow the object. Speed,
 * colour, lifetime and size are fixed at Emit, while gravity and fade are read live and also
 * affect particles already flying.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderQueue.h"

namespace fl {

ParticleBurst::ParticleBurst() : mesh_(Primitives::SharedBox()) {
    ListIn(Roster::Renderers, this);
    material_.SetUnlit(true);
}

void ParticleBurst::Emit(int count) {
    Random& random = Random::Shared();
    const glm::vec3 origin = transform().TransformPoint(settings_.offset);
    const Settings& s = settings_;
    // At the cap the rest of the burst is dropped; older particles stay.
    for (int i = 0; i < count && particles_.size() < MaxParticles; ++i) {
        float angle = random.Range(0.0f, glm::two_pi<float>());
        // Tilt away from straight up: spread 0.6 gives at most 0.6 * 90 = 54 degrees.
        float tilt = random.Range(0.0f, std::clamp(s.spread, 0.0f, 1.0f)) * glm::half_pi<float>();
        glm::vec3 dir(std::sin(tilt) * std::cos(angle), std::cos(tilt), std::sin(tilt) * std::sin(angle));
        float speed = random.Range(std::min(s.speedMin, s.speedMax), std::max(s.speedMin, s.speedMax));
        glm::vec4 color = glm::mix(s.colorA, s.colorB, random.Value());
        // The lifetime floor keeps CollectDraws from dividing by zero.
        particles_.push_back({origin, dir * speed, color, 0.0f, std::max(s.lifetime, 0.01f), s.size});
    }
}

void ParticleBurst::Step(float dt) {
    for (Particle& p : particles_) {
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    // Erasing after ageing keeps age below lifetime, so `left` stays above 0 when drawn.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::Update() {
    Step(Time::DeltaTime());
}

void ParticleBurst::CollectDraws(RenderQueue& queue) {
    for (const Particle& p : particles_) {
        float left = 1.0f - p.age / p.lifetime;
        glm::vec4 tint = p.color;
        if (settings_.fade) tint.w *= left;
        // Shrinks towards 40%, not to nothing: at half life, 0.4 + 0.6 * 0.5 = 0.7 of the size.
        float size = p.size * (0.4f + 0.6f * left);
        glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), p.position), glm::vec3(size));
        queue.Add(mesh_, material_, model, tint);
    }
}

}  // namespace fl
