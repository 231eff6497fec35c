#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/base/Notification.h"
#include "game/core/contracts/IDragTarget.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/contracts/IFightingUnit.h"
#include "game/core/contracts/IMoveTo.h"
#include "game/core/contracts/ResourceCost.h"
#include "game/units/ProjectileBase.h"

namespace fl {

class Health;
class SquadUi;

// A tower of either side that watches a circle around itself and shoots one arrow at each of the
// nearest opposing units in it, a volley every few seconds. Its strength comes from the tower table at
// its level plus the player's archer level. It can be attacked like an enemy unit and, broken, throws
// its reward out; to the fight system it is a fighter and a group of one at the same time.
class ArrowTower : public Component,
                   public IFightingUnit,
                   public IFightingObject,
                   public IMoveTo,
                   public IDragTarget {
  public:
    static constexpr float CheckPeriod = 0.2f;
    static constexpr int DetectionBufferSize = 20;

    ArrowTower();

    fl::UnitType UnitType = fl::UnitType::General;

    // Level data; set before the tower wakes (its level takes the archer level when it wakes).
    struct Setup {
        int level = 1;
        bool isNpc = true;
        float detectionRadius = 2.0f;
        std::vector<ResourceCost> reward;
        ProjectileTemplate projectileTemplate;
        GameObject* projectileStartPosition = nullptr;  // the tower itself when missing
        GameObject* centerOfDetection = nullptr;        // the tower itself when missing
        GameObject* rangeUi = nullptr;                  // scaled to the radius every physics step
        GameObject* snappingPoint = nullptr;
        Collider* snappingCollider = nullptr;
        Collider* collider = nullptr;  // the body fighters aim at
    };
    void Configure(Setup setup);

    int Level() const { return _level; }
    float DetectionRadius() const { return _detectionRadius; }
    float DelayBetweenAttacks() const { return _delayBetweenAttacks; }
    int ArrowsPerShoot() const { return _arrowsPerShoot; }
    float AttackDelayTimer() const { return _attackDelayTimer; }
    const std::vector<Ref<IFightingUnit>>& AttackTargets() const { return _attackTargets; }
    const std::vector<ResourceCost>& Reward() const { return _reward; }
    Health* GetHealthComponent() const { return _health.Get(); }
    GameObject* RangeUi() const { return _rangeUi.Get(); }
    SquadUi* GetSquadUi() const { return _squadUi.Get(); }
    Ref<Collider> SnappingCollider() const { return _snappiungCollider; }

    // Hit points, pause and arrows per volley from the table row of `level`.
    void UpdateHealth(int level);
    // Fills the targets of the next volley: nearest first, at most one per arrow.
    void CheckTargets();
    // One arrow at each target that still exists.
    void Attack();
    uint32_t GetEnemyMask() const;
    // Throws the reward out as pieces: an entry of q gives floor(q/3), floor(q/3) and the rest; entries
    // under 4 give nothing.
    void GenerateReward();

    // IFightingUnit
    fl::UnitType GetUnitType() const override { return UnitType; }
    bool IsNpc() const override { return _isNpc; }
    Ref<Collider> Col() const override { return _collider; }
    Ref<GameObject> GetGameObject() const override { return Ref<GameObject>(gameObject()); }
    void OnApplyDamage(int damage) override;
    void OnAttackAnimationEnded() override {}
    void OnAnimationApplyDamage() override {}
    Ref<IFightingUnit> AttackOpponent() const override;
    UnitStatus Status() const override { return UnitStatus::Fighting; }
    void SetLevel(int /*level*/) override {}
    void SetIsNpc(bool /*isNpc*/) override { _isNpc = true; }  // a tower is never turned to the player
    const std::vector<FreeUnitPlace>& FreeUnitPlaces() const override { return _freeUnitPlaces; }
    int GetFreePlace() override { return -1; }

    // IFightingObject
    std::vector<Ref<IFightingUnit>> GetFightingUnits() override;
    glm::vec3 GetPlaceForUnit(const Ref<IFightingUnit>& unit) override;
    int UnitsCountAtStart() const override { return 1; }
    void DestroyObject() override;  // removes the tower without its reward

    // IMoveTo
    Ref<GameObject> SnappingPoint() const override { return _snappingPoint; }
    int CanReceiveUnitsCount() const override { return 1000; }
    void ReceiveUnits(const std::vector<Ref<Unit>>& units, const glm::vec3& originalSnappingPointPosition,
                      float delay) override;
    void SetCanMoveVisual() override {}

    // IDragTarget: an enemy's takes the attack while its stage is the current one.
    DragAnswer AnswerDrag(const IMoveFrom& source) const override;
    void ShowDragHover(bool accepts) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    void OnDeath(Transform* owner);
    glm::vec3 DetectionCentre() const;

    Ref<GameObject> _snappingPoint;
    Ref<Collider> _snappiungCollider;
    int _level = 1;
    ProjectileTemplate _projectileTemplate;
    Ref<GameObject> _projectileStartPosition;
    bool _isNpc = true;
    Ref<Collider> _collider;
    Ref<GameObject> _centerOfDetection;
    float _detectionRadius = 2.0f;
    float _delayBetweenAttacks = 5.0f;
    Ref<GameObject> _rangeUi;
    std::vector<ResourceCost> _reward;
    Ref<Health> _health;
    float _checkTime = 0.0f;
    std::array<Collider*, DetectionBufferSize> _detectionResult{};
    std::vector<Ref<IFightingUnit>> _attackTargets;
    float _attackDelayTimer = 0.0f;
    int _arrowsPerShoot = 1;
    Ref<SquadUi> _squadUi;
    std::vector<FreeUnitPlace> _freeUnitPlaces;
    Notification<Transform*>::Id _deathSubscription = 0;
};

}  // namespace fl
