#pragma once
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

namespace fl {

class Health;

// A crate or chest of the enemy's stage: it never fights back, and when its health runs out it breaks
// and throws its reward out in pieces for the player to tap up. To the fight system it is a fighter and
// a group of one at the same time.
class ResourceBox : public Component,
                    public IFightingUnit,
                    public IFightingObject,
                    public IMoveTo,
                    public IDragTarget {
  public:
    fl::UnitType UnitType = fl::UnitType::General;

    // Level data.
    void SetReward(std::vector<ResourceCost> reward) { _reward = std::move(reward); }
    const std::vector<ResourceCost>& Reward() const { return _reward; }
    void SetSnappingPoint(GameObject* point) { _snappingPoint = point; }
    void SetSnappingCollider(Collider* collider) { _snappiungCollider = collider; }
    Ref<Collider> SnappingCollider() const { return _snappiungCollider; }
    void SetCollider(Collider* collider) { _collider = collider; }
    Health* GetHealthComponent() const { return _health.Get(); }

    // Throws the reward out as pieces: an entry of q gives floor(q/3), floor(q/3) and the rest; entries
    // under 4 give nothing.
    void GenerateReward();
    void UpdateHealth(int /*level*/) {}  // a box's hit points do not depend on any level

    // IFightingUnit
    fl::UnitType GetUnitType() const override { return UnitType; }
    bool IsNpc() const override { return _isNpc; }
    Ref<Collider> Col() const override { return _collider; }
    Ref<GameObject> GetGameObject() const override { return Ref<GameObject>(gameObject()); }
    void OnApplyDamage(int damage) override;
    void OnAttackAnimationEnded() override {}
    void OnAnimationApplyDamage() override {}
    Ref<IFightingUnit> AttackOpponent() const override { return nullptr; }  // a box never attacks
    UnitStatus Status() const override { return UnitStatus::Fighting; }
    void SetLevel(int /*level*/) override {}
    void SetIsNpc(bool /*isNpc*/) override { _isNpc = true; }  // a box always belongs to the enemy
    const std::vector<FreeUnitPlace>& FreeUnitPlaces() const override { return _freeUnitPlaces; }
    int GetFreePlace() override { return -1; }

    // IFightingObject
    std::vector<Ref<IFightingUnit>> GetFightingUnits() override;
    glm::vec3 GetPlaceForUnit(const Ref<IFightingUnit>& unit) override;
    int UnitsCountAtStart() const override { return 1; }
    void DestroyObject() override;  // removes the box without its reward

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

  private:
    void OnDeath(Transform* owner);

    Ref<GameObject> _snappingPoint;
    Ref<Collider> _snappiungCollider;
    std::vector<ResourceCost> _reward;
    Ref<Collider> _collider;
    Ref<Health> _health;
    bool _isNpc = true;
    std::vector<FreeUnitPlace> _freeUnitPlaces;
    Notification<Transform*>::Id _deathSubscription = 0;
};

}  // namespace fl
