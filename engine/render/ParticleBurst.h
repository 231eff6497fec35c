#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"

namespace fl {

// Simple CPU particles: Emit throws small shapes out of the object's position; they fly under gravity,
// shrink and fade, and are gone after their lifetime. Game time drives them (a paused game freezes them).
class ParticleBurst : public Component, public Renderable {
  public:
    struct Settings {
        float speedMin = 2.0f;
        float speedMax = 4.0f;
        float spread = 0.6f;  // 0: straight up, 1: any direction of the upper half
        float lifetime = 0.8f;
        float size = 0.15f;
        glm::vec3 gravity{0.0f, -9.0f, 0.0f};
        glm::vec4 colorA{1.0f};
        glm::vec4 colorB{1.0f};  // each particle takes a colour between the two
        bool fade = true;
        glm::vec3 offset{0.0f};  // where particles start, in the object's local space
    };
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float age;
        float lifetime;
        float size;
    };

    ParticleBurst();

    Settings& GetSettings() { return settings_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    // `count` particles from the object's world position; the number alive is capped (MaxParticles).
    void Emit(int count);
    void Step(float deltaTime);
    const std::vector<Particle>& Particles() const { return particles_; }
    static constexpr size_t MaxParticles = 2048;

    void CollectDraws(RenderQueue& queue) override;

  protected:
    void Update() override;

  private:
    Settings settings_;
    std::shared_ptr<const Mesh> mesh_;
    Material material_;
    std::vector<Particle> particles_;
};

}  // namespace fl
