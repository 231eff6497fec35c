#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/IEntityIndex.h"
#include "game/base/Notification.h"
#include "game/core/contracts/UnitStatus.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

class Animator;
class AvoidanceController;
class EffectPlayer;
class Health;
class NavAgent;

// Base of everything that walks on the map, on either side: kind, level, side, status, movement to a
// destination through its nav agent and avoidance controller, level-dependent health and speed, the
// freeze at the end of a level and death with a coin reward. Per-frame work runs in one batched call
// for all units (OnUpdate), not in an engine update per unit.
// Listens to LevelCompleted and UnitLevelUpdated; raises EnemyDead when it dies.
class Unit : public Component, public IEntityIndex {
  public:
    using MoveCallback = std::function<void(Unit*)>;

    // The one movement primitive: walk to `destination` in `statusOnStartMoving`, take
    // `statusOnEndMoving` on arrival and call `onUnitMoveCompleted` (may be empty) once.
    void SetDestination(const glm::vec3& destination, UnitStatus statusOnStartMoving,
                        UnitStatus statusOnEndMoving, MoveCallback onUnitMoveCompleted = nullptr);
    // Stops the agent and forgets the movement, without a status change or callback.
    void StopMoving();

    virtual fl::UnitType GetUnitType() const { return fl::UnitType::General; }
    bool IsNpc() const { return _isNpc; }
    UnitStatus Status() const { return _status; }
    void SetStatus(UnitStatus status) { _status = status; }
    int Level() const { return _level; }
    const std::string& Label() const { return _label; }
    float Radius() const;  // the avoidance radius, 1 without a controller
    const glm::vec3& LastDestination() const { return _lastDestination; }
    bool ReachedDestination() const { return _reachedDestination; }

    void UpdateHealth(int level);  // health from the balance tables; heals fully
    void GenerateCoin();           // the death reward of an enemy unit
    virtual void OnApplyDamage(int damage);
    virtual float GetSpeed() const;

    // Template values.
    void SetLabel(std::string label) { _label = std::move(label); }
    void SetRewardResourceId(int id) { _resourceId = id; }
    void SetUpgradeEffect(EffectPlayer* effect);
    void SetSpeedMultiplierWhenNotInFight(float m) { _speedMultiplierWhenNotInFight = m; }

    bool RvoLocked = false;  // copied into the avoidance controller every frame; set while attacking

    // IEntityIndex: the batched update's slot.
    int EntityIndex() const override { return _entityIndex; }
    void SetEntityIndex(int index) override { _entityIndex = index; }

    // The batched per-frame update of every active unit.
    static void UpdateUnits(Unit** units, int count);

    void OnLevelCompleted();
    void OnUnitLevelUpdated(fl::UnitType unitType, int level);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnLevelUpdatedInternal(int level);
    virtual void OnUpdate();
    virtual void UpdateAnimator();
    virtual void OnDeath(Transform* owner);

    Animator* GetAnimator() const { return _animator.Get(); }
    NavAgent* Agent() const { return _ai.Get(); }
    AvoidanceController* Rvo() const { return _rvo.Get(); }
    Health* GetHealthComponent() const { return _health.Get(); }

    float _speedMultiplierWhenNotInFight = 2.0f;
    std::string _label;
    int _level = 1;
    bool _isNpc = false;
    UnitStatus _status = UnitStatus::ReadyForMove;
    int _resourceId = 2;
    int _rewardAmount = 1;
    bool _levelCompleted = false;

  private:
    Ref<Animator> _animator;
    Ref<EffectPlayer> _onUpgradePs;
    Ref<Health> _health;
    Ref<AvoidanceController> _rvo;
    Ref<NavAgent> _ai;
    MoveCallback _onUnitMoveComplete;
    UnitStatus _onMovingCompleteStatus = UnitStatus::ReadyForMove;
    bool _reachedDestination = true;
    glm::vec3 _lastDestination{0.0f};
    bool _canReachDestination = false;
    int _entityIndex = -1;
    Notification<Transform*>::Id _deathSubscription = 0;
};

}  // namespace fl
