#pragma once
#include <array>
#include <vector>

#include "engine/physics/PhysicsHit.h"
#include "game/core/contracts/FreeUnitPlace.h"
#include "game/core/contracts/IFightingUnit.h"
#include "game/units/Unit.h"

namespace fl {

class Collider;

// The fighter of either side. It asks the fight manager for an opponent (at most every 0.2 s, in the
// physics step), reserves an attack slot around it, walks there, attacks on a fixed rhythm and deals its
// damage at the hit moment of the attack clip; with nobody left to fight it walks back to its place.
// Raises OnUnitPunch at each melee hit (and EnemyDead through Unit).
class WarriorUnit : public Unit, public IFightingUnit {
  public:
    WarriorUnit();

    struct Settings {
        float detectionRadius = 1.0f;
        float detectionRadiusWhenKillSomebody = 0.0f;
        float fightingDistance = 0.2f;
        float attackAnimationLength = 0.8f;
        float attackDelay = 0.8f;
        bool findFreeOpponent = false;
        // How far from the fighter its four attack slots lie. Slots closer than two bodies' radii lie
        // inside the fighter, where no attacker can stand.
        float slotDistance = 0.25f;
    };
    void Configure(const Settings& settings, Collider* body);
    const Settings& GetSettings() const { return _settings; }

    // IFightingUnit
    fl::UnitType GetUnitType() const override { return fl::UnitType::Warrior; }
    bool IsNpc() const override { return _isNpc; }
    Ref<Collider> Col() const override { return _collider; }
    Ref<GameObject> GetGameObject() const override;
    void OnApplyDamage(int damage) override { Unit::OnApplyDamage(damage); }
    void OnAttackAnimationEnded() override;
    void OnAnimationApplyDamage() override;
    Ref<IFightingUnit> AttackOpponent() const override { return _attackOpponent; }
    UnitStatus Status() const override { return _status; }
    void SetLevel(int level) override;
    void SetIsNpc(bool isNpc) override;
    const std::vector<FreeUnitPlace>& FreeUnitPlaces() const override { return _freeUnitPlaces; }
    int GetFreePlace() override;

    bool IsAttacking() const { return _isAttacking; }
    // How long a player's fighter with nobody to fight has come no nearer to its point: its crowded
    // destination, which counts as arrived after a while. An attack starts it afresh.
    float TimeWithoutProgress() const { return _timeWithoutProgress; }
    int GetDamage() const;
    uint32_t GetEnemyMask() const;

    // The opponent search and contact scan; runs at most every 0.2 s of game time.
    virtual void NewUpdateAgro(float detectionRadius);

  protected:
    void FixedUpdate() override;
    void OnUpdate() override;
    void OnDeath(Transform* owner) override;
    virtual void NewUpdateWarrior(float dt);
    void StartFigthing();
    bool StuckOnTheWay(float dt);
    void ClearCrowdedDestination();
    bool StrikeWouldBeWasted(const IFightingUnit& opponent) const;
    void ReturnToPlace();
    bool HasLiveOpponent() const;

    Settings _settings;
    Ref<IFightingUnit> _attackOpponent;

  private:
    void ContactScan(float radius);

    Ref<Collider> _collider;
    std::vector<FreeUnitPlace> _freeUnitPlaces;
    float _nextUpdateAgroTime = 0.0f;
    std::array<Collider*, 10> _overlapUnitResult{};
    bool _isAttacking = false;
    float _attackTimer = 0.0f;
    float _attackAnimationTimer = 0.0f;
    int _currentAttackOpponentFreePlace = -1;
    float _approachTime = 0.0f;  // seconds spent walking to the current opponent without reaching it
    // How near a player's fighter with nobody to fight has come to its point, and for how long no nearer.
    float _closestOnTheWay = 3.4e38f;
    float _timeWithoutProgress = 0.0f;
};

}  // namespace fl
