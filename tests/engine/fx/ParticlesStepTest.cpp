/*
 * Plays a particle step through an EffectPlayer and looks at the burst object it fills. Repeated
 * plays add to the same burst, which lives apart from the player's object and goes away once its
 * particles are spent. The step is added before the player is initialised, and Burst() can be
 * null, so the tests check it before use.
 */
#include "engine/fx/ParticlesStep.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/fx/EffectPlayer.h"

namespace fl {
namespace {

constexpr float kFrame = 1.0f / 60;

class ParticlesSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        settings.lifetime = 0.5f;
        settings.offset = {0, 0.5f, 0};
        owner = GameObject::Create("box");
        player = owner->AddComponent<EffectPlayer>();
        // The player keeps the step and this is a borrowed pointer, no longer usable once the
        // owner is destroyed. The 10 is the particle count at intensity 1.
        step = &player->AddStep<ParticlesStep>(settings, 10);
        player->Initialize();
    }
    size_t Bursts() const { return FindObjectsOfType<ParticleBurst>().size(); }

    Engine engine;
    ParticleBurst::Settings settings;
    GameObject* owner = nullptr;
    EffectPlayer* player = nullptr;
    ParticlesStep* step = nullptr;
};

TEST_F(ParticlesSteps, BurstsAtThePlayPositionScaledByIntensity) {
    struct Case {
        float intensity;
        size_t added;
    };
    // No frame runs between plays, so nothing expires and the counts add up. 10 times 0.01 is 0.1
    // but still gives one particle. The last row can add only what is left under the cap after 10
    // + 5 + 1 = 16.
    const Case cases[] = {{1, 10}, {0.5f, 5}, {0.01f, 1},
                          {0, 0},  {-1, 0},   {1e30f, ParticleBurst::MaxParticles - 16}};
    size_t before = 0;
    for (const Case& c : cases) {
        player->PlayAt({3, 0, -2}, c.intensity);
        ParticleBurst* burst = step->Burst();
        const size_t now = burst ? burst->Particles().size() : 0;
        EXPECT_EQ(now - before, c.added) << "intensity " << c.intensity;
        before = now;
    }
    ASSERT_NE(step->Burst(), nullptr);
    // The play position {3, 0, -2} plus the offset of 0.5 in y.
    for (const auto& p : step->Burst()->Particles())
        EXPECT_EQ(p.position, glm::vec3(3, 0.5f, -2));
    EXPECT_EQ(Bursts(), 1u);  // every play reuses one burst object
}

TEST_F(ParticlesSteps, ADeathBurstOutlivesItsOwnerAndThenGoes) {
    player->Play();
    ASSERT_NE(step->Burst(), nullptr);
    GameObject::Destroy(owner);  // the player and its step go with the dying box
    engine.Frame(kFrame);
    ASSERT_EQ(Bursts(), 1u);
    EXPECT_FALSE(FindObjectsOfType<ParticleBurst>()[0]->Particles().empty());
    // 60 frames are one second, twice the particle lifetime of 0.5.
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    EXPECT_EQ(Bursts(), 0u);
}

TEST_F(ParticlesSteps, ABurstWhoseObjectWasDestroyedIsMadeAgain) {
    player->Play();
    GameObject::Destroy(step->Burst()->gameObject());  // e.g. its scene was unloaded
    engine.Frame(kFrame);
    EXPECT_EQ(step->Burst(), nullptr);
    player->Play();
    ASSERT_NE(step->Burst(), nullptr);
    EXPECT_EQ(step->Burst()->Particles().size(), 10u);
}

}  // namespace
}  // namespace fl
