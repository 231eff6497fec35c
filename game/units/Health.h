#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/Notification.h"

namespace fl {

class Animator;
class Collider;
class EffectPlayer;

// Hit points of anything that can be hurt: units, towers and boxes. Damage enters only through Damage;
// a hit may grant a short invulnerability, and the hit that empties the health kills: the collider is
// switched off, the model hidden, listeners told, and the object destroyed (at once or after a delay).
class Health : public Component {
  public:
    static constexpr const char* DestroyInvokeName = "DestroyObject";

    Ref<GameObject> Model;  // the visible model (optional)
    int CurrentHealth = 10;
    bool Invulnerable = false;
    int InitialHealth = 10;
    int MaximumHealth = 10;
    Ref<EffectPlayer> DamageFeedbacks;  // played on every accepted hit (optional)
    bool DestroyOnDeath = true;
    float DelayBeforeDestruction = 0.0f;
    bool DisableModelOnDeath = true;
    bool DisableCollisionsOnDeath = true;
    bool ChangeLayerOnDeath = false;
    int LayerOnDeath = 0;
    Ref<EffectPlayer> DeathFeedbacks;  // played on death (optional)
    int LastDamage = 0;
    glm::vec3 LastDamageDirection{0.0f};
    glm::vec3 LastShootPoint{0.0f};
    float LastDamageTime = 0.0f;
    float VulnerableAgainAt = 0.0f;  // game time at which the last hit's invulnerability ends

    Notification<int> OnHit;           // with the damage; CurrentHealth may still be negative then
    Notification<Transform*> OnDeath;  // with the owner's transform (this object's when there is none)
    Notification<> OnRevive;

    virtual void Initialization();
    virtual void Damage(int damage, GameObject* instigator, float invincibilityDuration,
                        const glm::vec3& damageDirection, GameObject* owner);
    virtual void Kill(GameObject* instigator, GameObject* owner);
    virtual void Revive();
    virtual void DestroyObject();
    // Heals by `amount`, never above MaximumHealth.
    virtual void GetHealth(int amount, GameObject* instigator);
    virtual void ResetHealthToMaxHealth();
    virtual void SetHealth(int health);
    virtual void DamageDisabled();
    virtual void DamageEnabled();
    // Clears Invulnerable after `delay` seconds of game time.
    virtual void DamageEnabled(float delay);

    bool Initialized() const { return _initialized; }
    Collider* UsedCollider() const { return _collider3D.Get(); }

  protected:
    void Awake() override { Initialization(); }
    void OnEnable() override;
    void OnDisable() override;

  private:
    Routine DamageEnabledAfter(float delay);
    void ShowModel(bool show);

    Ref<Animator> _animator;
    Ref<Collider> _collider3D;
    int _initialLayer = 0;
    bool _initialized = false;
    RoutineId _damageEnabledRoutine = 0;
};

}  // namespace fl
