/*
 * Takes a Health component through hits, death, destruction, healing, revival and reactivation.
 * The fixture builds a small target, lands hits through Damage and runs the engine in short
 * frames. Damage changes the health and raises its events within the call, while the end of the
 * invulnerability window and the destruction of the object need frames to pass. Tests that assign
 * effects or layers call Initialization afterwards, so that the component takes them up.
 */
#include "game/units/Health.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/ModelKit.h"

namespace fl {
namespace {

class HealthTest : public ::testing::Test {
  protected:
    // An object with a collider, a model child and health 10 that stays after death unless asked.
    Health& Make(int initial = 10, bool destroyOnDeath = false) {
        GameObject* go = GameObject::Create("Target");
        go->AddComponent<SphereCollider>();
        GameObject* model = GameObject::Create("Model", go);
        // A part below the model gives the layer tests a deeper descendant to look at.
        GameObject::Create("Part", model);
        auto* health = go->AddComponent<Health>();
        health->InitialHealth = initial;
        health->MaximumHealth = 10;
        // Set by hand along with the initial health, because writing InitialHealth on an existing
        // component does not change the current value.
        health->CurrentHealth = initial;
        health->DestroyOnDeath = destroyOnDeath;
        health->Model = model;
        return *health;
    }
    // Time runs in frames of 0.01 s, so Step(0.1f) makes ten. The small margin keeps rounding in
    // the summed float from adding one more.
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += 0.01f)
            engine_.Frame(0.01f);
    }
    // The target doubles as the source of its own damage, which is enough where the attacker does
    // not matter. An invincibility of 0 lets the next hit follow at once.
    static void Hit(Health& h, int damage, float invincibility = 0.5f) {
        h.Damage(damage, h.gameObject(), invincibility, glm::vec3(0.0f), h.gameObject());
    }

    Engine engine_;
};

TEST_F(HealthTest, HitsInsideTheInvulnerabilityWindowAreLost) {
    Health& h = Make();
    auto* hitEffect = GameObject::Create("HitEffect")->AddComponent<EffectPlayer>();
    h.DamageFeedbacks = hitEffect;
    // Has to come after the effect is assigned, since this is the call that gives the effect its
    // owner.
    h.Initialization();
    EXPECT_EQ(hitEffect->Owner(), h.gameObject());
    int hits = 0;
    h.OnHit.Subscribe([&](int) { ++hits; });
    Hit(h, 3);
    Step(0.1f);
    Hit(h, 3);
    // The second hit, at 0.1 s, falls into the window of 0.5 s and is dropped whole: 10 - 3 = 7,
    // with no event and no effect.
    EXPECT_EQ(h.CurrentHealth, 7);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(h.Invulnerable);

    // Now at 0.55 s. A lost hit does not extend the window; counted from 0.1 s it would have
    // lasted until 0.6 s.
    Step(0.45f);  // the window of the first hit is over
    EXPECT_FALSE(h.Invulnerable);
    Hit(h, 3);
    EXPECT_EQ(h.CurrentHealth, 4);
    EXPECT_EQ(h.LastDamage, 3);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(hitEffect->PlayCount(), 2);
}

TEST_F(HealthTest, OverkillShowsTheNegativeHealthThenDiesOnce) {
    Health& h = Make();
    h.ChangeLayerOnDeath = true;
    h.LayerOnDeath = Layers::NameToLayer("Dead");
    auto* deathEffect = GameObject::Create("DeathEffect")->AddComponent<EffectPlayer>();
    h.DeathFeedbacks = deathEffect;
    h.Initialization();
    std::vector<int> seen;
    int deaths = 0;
    Transform* deathOwner = nullptr;
    // The event carries the full damage of 15, not the 10 that were left, and is raised after the
    // subtraction but before the clamp, so a listener reads 10 - 15 = -5.
    h.OnHit.Subscribe([&](int damage) {
        EXPECT_EQ(damage, 15);
        seen.push_back(h.CurrentHealth);
    });
    h.OnDeath.Subscribe([&](Transform* owner) {
        ++deaths;
        deathOwner = owner;
    });
    GameObject* attacker = GameObject::Create("Attacker");
    attacker->transform().SetPosition({3, 0, 4});
    h.Damage(15, attacker, 0.0f, glm::vec3(1, 0, 0), attacker);

    EXPECT_EQ(seen, std::vector<int>{-5});
    EXPECT_EQ(h.CurrentHealth, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(deathOwner, &attacker->transform());
    // The hit records where the attacker stood, along with the direction it was given.
    EXPECT_EQ(h.LastShootPoint, glm::vec3(3, 0, 4));
    EXPECT_EQ(h.LastDamageDirection, glm::vec3(1, 0, 0));
    EXPECT_FALSE(h.GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(h.Model->ActiveSelf());
    EXPECT_EQ(h.gameObject()->Layer(), h.LayerOnDeath);
    // The layer of the dead reaches down the hierarchy, to the part below the model.
    EXPECT_EQ(h.Model->transform().GetChild(0)->gameObject().Layer(), h.LayerOnDeath);

    // The dead take no more hits, even once their invulnerability would have run out.
    Step(1.0f);
    Hit(h, 1, 0.0f);
    // Clearing the flag by hand rules out invulnerability as the reason for the refusal: being
    // dead is enough on its own.
    h.Invulnerable = false;
    Hit(h, 1, 0.0f);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(deathEffect->PlayCount(), 1);
}

// No health left refuses a hit only if the object started with some. An object whose initial
// health is 0 still raises the event and records the damage, and its health is clamped from -2
// back to 0.
TEST_F(HealthTest, ZeroInitialHealthStillTakesHitsButZeroLeftOfTenDoesNot) {
    struct Case {
        int initial;
        bool accepted;
    };
    for (const Case c : {Case{0, true}, Case{10, false}}) {
        SCOPED_TRACE(c.initial);
        Health& h = Make(c.initial);
        // Brings the target to zero without a death having run, so only the two health values can
        // decide.
        h.CurrentHealth = 0;
        int hits = 0;
        h.OnHit.Subscribe([&](int) { ++hits; });
        Hit(h, 2, 0.0f);
        EXPECT_EQ(hits, c.accepted ? 1 : 0);
        EXPECT_EQ(h.LastDamage, c.accepted ? 2 : 0);
        EXPECT_EQ(h.CurrentHealth, 0);
    }
}

// Death is at 0 s and destruction is due at 2 s. The object is still there after 1 s, and at 2.5 s
// it is gone unless deactivation has cancelled the pending destruction.
TEST_F(HealthTest, DelayedDestructionHappensOnTimeUnlessTheObjectIsDeactivated) {
    struct Case {
        float deactivateAt;  // < 0: never
        bool destroyed;
    };
    for (const Case c : {Case{-1.0f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.deactivateAt);
        Health& h = Make(10, true);
        h.DelayBeforeDestruction = 2.0f;
        // The Ref is what can be asked after the destruction; the plain reference to the component
        // must not be used by then.
        Ref<GameObject> object(h.gameObject());
        Hit(h, 10, 0.0f);
        Step(1.0f);
        ASSERT_TRUE(object) << "destroyed before its delay";
        // Only the sign of the value is tested; the moment itself comes from the Step of one
        // second above.
        if (c.deactivateAt >= 0) object->SetActive(false);
        Step(1.5f);
        EXPECT_EQ(!object, c.destroyed);
    }
}

TEST_F(HealthTest, DeathWithoutDelayDestroysAtTheEndOfTheFrame) {
    Health& h = Make(10, true);
    Ref<GameObject> object(h.gameObject());
    Hit(h, 12);
    // The object survives the call that kills it, so code later in the same frame can still reach
    // it.
    EXPECT_TRUE(object);
    engine_.Frame(0.01f);
    EXPECT_FALSE(object);
}

TEST_F(HealthTest, HealingStopsAtTheMaximum) {
    struct Case {
        int current, amount, expected;
    };
    // The cases are a heal cut off at the maximum (8 + 50 gives 10), one that stays below it, and
    // one that starts from zero.
    for (const Case c : {Case{8, 50, 10}, Case{8, 1, 9}, Case{0, 3, 3}}) {
        Health& h = Make();
        h.CurrentHealth = c.current;
        h.GetHealth(c.amount, nullptr);
        EXPECT_EQ(h.CurrentHealth, c.expected) << c.current << " + " << c.amount;
    }
}

TEST_F(HealthTest, ReviveRestoresColliderLayerModelAndFullHealth) {
    Health& h = Make();
    // Kept different from the maximum of 10, so that the check after the revival can tell which of
    // the two is restored.
    h.InitialHealth = 6;
    h.ChangeLayerOnDeath = true;
    h.LayerOnDeath = Layers::NameToLayer("Dead");
    h.gameObject()->SetLayer(Layers::NameToLayer("Enemy"));
    h.Initialization();  // takes the layer it stands on now as the one to come back to
    int revived = 0;
    h.OnRevive.Subscribe([&] { ++revived; });
    Hit(h, 20, 0.0f);
    ASSERT_EQ(h.CurrentHealth, 0);

    h.Revive();
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(h.CurrentHealth, 10);  // the maximum, not the initial health
    EXPECT_FALSE(h.Invulnerable);
    EXPECT_TRUE(h.GetComponent<Collider>()->Enabled());
    EXPECT_TRUE(h.Model->ActiveSelf());
    EXPECT_EQ(h.gameObject()->Layer(), Layers::NameToLayer("Enemy"));
    // A revived object takes hits again, from its full health: 10 - 4 = 6.
    Hit(h, 4, 0.0f);
    EXPECT_EQ(h.CurrentHealth, 6);
}

TEST_F(HealthTest, ReactivationResetsHealthAndInvulnerability) {
    Health& h = Make();
    // The window is 5 s and no frame runs in this test, so only the reactivation can have ended
    // it.
    Hit(h, 4, 5.0f);
    ASSERT_TRUE(h.Invulnerable);
    h.gameObject()->SetActive(false);
    h.gameObject()->SetActive(true);
    EXPECT_EQ(h.CurrentHealth, 10);
    EXPECT_FALSE(h.Invulnerable);
}

TEST_F(HealthTest, AnimatorHearsHitsAndDeath) {
    GameObject* unit = ModelKit::Unit(ModelKit::UnitLook::Warrior, ModelKit::Side::Enemy);
    Animator* animator = unit->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    auto* h = unit->AddComponent<Health>();
    h->DestroyOnDeath = false;
    Hit(*h, 3, 0.0f);
    // No frame runs between a hit and its checks, so the parameters have to be set within Damage
    // itself.
    EXPECT_TRUE(animator->GetBool("Damage"));
    EXPECT_FALSE(animator->GetBool("Death_bool"));
    // Death sets two parameters, and Death_bool must still be false after a hit that was survived.
    Hit(*h, 30, 0.0f);
    EXPECT_TRUE(animator->GetBool("Death"));
    EXPECT_TRUE(animator->GetBool("Death_bool"));
}

TEST_F(HealthTest, ListenersThatLeaveAreNotCalled) {
    Health& h = Make();
    int first = 0, second = 0;
    const auto id = h.OnHit.Subscribe([&](int) { ++first; });
    h.OnHit.Subscribe([&](int) { ++second; });
    Hit(h, 1, 0.0f);
    // The id returned by Subscribe removes just that listener; the other one stays and hears both
    // hits.
    h.OnHit.Unsubscribe(id);
    Hit(h, 1, 0.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace fl
