/*
 * Keeps the hit points and runs the chain from hit to death. Damage turns away hits while
 * Invulnerable is set; an accepted hit is subtracted, reported through OnHit, may open an
 * invulnerable window, and leads to Kill when the health runs out. Kill blocks further damage,
 * raises OnDeath, then destroys the object or schedules that. Enabling refills the health, and
 * Revive undoes the collider and layer changes before it runs Initialization again.
 */
#include "game/units/Health.h"

#include <algorithm>
#include <optional>

#include "engine/core/Time.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"

namespace fl {

void Health::ShowModel(bool show) {
    if (GameObject* model = Model.Get()) model->SetActive(show);
}

void Health::Initialization() {
    ShowModel(true);
    Collider* collider = GetComponent<Collider>();
    // The object's own collider comes first; the model's is used only when the object has none.
    if (!collider && Model) collider = Model->GetComponent<Collider>();
    _collider3D = collider;
    _animator = GetComponent<Animator>();
    if (Animator* animator = _animator.Get()) animator->SetLogWarnings(false);
    // Revive has to restore the layer before this runs, or the death layer would be remembered as
    // the original one.
    _initialLayer = gameObject()->Layer();
    if (EffectPlayer* feedbacks = DamageFeedbacks.Get()) feedbacks->Initialize(gameObject());
    if (EffectPlayer* feedbacks = DeathFeedbacks.Get()) feedbacks->Initialize(gameObject());
    _initialized = true;
    CurrentHealth = InitialHealth;
    DamageEnabled();
}

void Health::OnEnable() {
    CurrentHealth = InitialHealth;
    ShowModel(true);
    DamageEnabled();
}

void Health::OnDisable() {
    // Drops a pending delayed destruction, so an object disabled during the delay and enabled
    // again is not destroyed by the old timer.
    CancelInvoke(DestroyInvokeName);
}

void Health::Damage(int damage, GameObject* instigator, float invincibilityDuration,
                    const glm::vec3& damageDirection, GameObject* owner) {
    if (Invulnerable) return;
    // A zero initial health marks objects that keep taking hits at 0 (they never count as dead).
    if (CurrentHealth <= 0 && InitialHealth != 0) return;

    LastDamage = damage;
    CurrentHealth -= damage;
    LastDamageDirection = damageDirection;
    LastShootPoint = owner ? owner->transform().Position() : transform().Position();
    LastDamageTime = Time::GameTime();

    // Listeners see the value before it is clamped: 3 health and a hit of 5 give -2 here and 0
    // afterwards.
    OnHit.Raise(damage);
    if (CurrentHealth < 0) CurrentHealth = 0;

    if (invincibilityDuration > 0) {
        Invulnerable = true;
        VulnerableAgainAt = LastDamageTime + invincibilityDuration;
        DamageEnabled(invincibilityDuration);
    }
    if (Animator* animator = _animator.Get()) animator->SetTrigger("Damage");
    if (EffectPlayer* feedbacks = DamageFeedbacks.Get()) {
        // Sprays and splinters fly along the hit; a hit without a direction keeps the effect's own.
        const bool directed = glm::dot(damageDirection, damageDirection) > 1e-12f;
        feedbacks->SetSpawnDirection(directed ? std::optional<glm::vec3>(damageDirection) : std::nullopt);
        feedbacks->PlayAt(transform().Position(), 1.0f);
    }

    if (CurrentHealth <= 0) {
        CurrentHealth = 0;
        Kill(instigator, owner);
    }
}

void Health::Kill(GameObject* /*instigator*/, GameObject* owner) {
    CurrentHealth = 0;
    DamageDisabled();
    if (EffectPlayer* feedbacks = DeathFeedbacks.Get()) feedbacks->PlayAt(transform().Position(), 1.0f);
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger("Death");
        animator->SetBool("Death_bool", true);
    }
    if (DisableCollisionsOnDeath)
        if (Collider* collider = _collider3D.Get()) collider->SetEnabled(false);
    if (ChangeLayerOnDeath) gameObject()->SetLayerRecursively(LayerOnDeath);

    // Raised while the model has not yet been hidden here and before DestroyObject, so listeners
    // can still read the object's state.
    OnDeath.Raise(owner ? &owner->transform() : &transform());

    if (DisableModelOnDeath) ShowModel(false);
    if (DelayBeforeDestruction > 0) {
        Invoke(DestroyInvokeName, DelayBeforeDestruction, [this] { DestroyObject(); });
    } else {
        DestroyObject();
    }
}

void Health::DestroyObject() {
    if (DestroyOnDeath) Destroy(gameObject());
}

void Health::Revive() {
    if (!_initialized) return;
    if (Collider* collider = _collider3D.Get()) collider->SetEnabled(true);
    if (ChangeLayerOnDeath) gameObject()->SetLayerRecursively(_initialLayer);
    Initialization();
    // Initialization has just set InitialHealth; this replaces it, so with an initial 10 and a
    // maximum of 20 the object comes back with 20.
    SetHealth(MaximumHealth);
    DamageEnabled();
    OnRevive.Raise();
}

void Health::GetHealth(int amount, GameObject* /*instigator*/) {
    // Healing 8 by 5 with a maximum of 10 gives min(13, 10) = 10.
    CurrentHealth = std::min(CurrentHealth + amount, MaximumHealth);
}

void Health::ResetHealthToMaxHealth() {
    CurrentHealth = MaximumHealth;
}

void Health::SetHealth(int health) {
    // Stores the value as given and raises no event; setting 0 does not call Kill.
    CurrentHealth = health;
}

void Health::DamageDisabled() {
    Invulnerable = true;
}

void Health::DamageEnabled() {
    Invulnerable = false;
}

void Health::DamageEnabled(float delay) {
    // A new window replaces a running one, so an old timer cannot end a fresh window early.
    if (_damageEnabledRoutine) StopRoutine(_damageEnabledRoutine);
    _damageEnabledRoutine = StartRoutine(DamageEnabledAfter(delay));
}

Routine Health::DamageEnabledAfter(float delay) {
    co_await Seconds{delay};
    Invulnerable = false;
    // Zero means no window is running, so the next timed call does not try to stop a finished
    // routine.
    _damageEnabledRoutine = 0;
}

}  // namespace fl
