/*
 * Runs a unit from enabling to death. SetDestination starts a walk and arms the arrival check;
 * OnUpdate, reached through the batched UpdateUnits, sets the speed, tests for arrival, then takes
 * the end status and fires the callback. Health and speed come from the balance tables by kind and
 * level, and a level event refreshes them for player units. LevelCompleted freezes the unit until
 * it is enabled again, and a death reported by Health ends in the destruction of its game object.
 */
#include "game/units/Unit.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/BatchedEvents.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcesManager.h"
#include "game/units/Health.h"

namespace fl {

namespace {

const int kSpeed = Animator::StringToHash("Speed");
const int kRandomOffset = Animator::StringToHash("RandomOffset");
const int kLevelComplete = Animator::StringToHash("LevelComplete");

bool Moving(const glm::vec3& v) {
    return glm::length2(v) > 1e-10f;
}

}  // namespace

void Unit::Awake() {
    _status = UnitStatus::ReadyForMove;
    _health = GetComponent<Health>();
    _ai = GetComponent<NavAgent>();
    _rvo = GetComponent<AvoidanceController>();
    _animator = gameObject()->GetComponentInChildren<Animator>(true);
    if (Animator* animator = _animator.Get(); animator && animator->HasParameter("RandomOffset"))
        animator->SetFloat(kRandomOffset, Random::Shared().Value());
}

void Unit::SetUpgradeEffect(EffectPlayer* effect) {
    _onUpgradePs = effect;
    if (effect) effect->Initialize(gameObject());
}

void Unit::OnEnable() {
    if (Health* health = _health.Get())
        _deathSubscription = health->OnDeath.Subscribe([this](Transform* owner) { OnDeath(owner); });
    _reachedDestination = true;
    if (NavAgent* agent = _ai.Get()) _lastDestination = agent->Destination();
    // A player unit's speed and damage follow the same stored level as its health.
    if (!_isNpc) _level = PlayerData::Instance().GetUnitLevel(GetUnitType());
    // _level has to be settled before this call: health is looked up for it here, and GetSpeed
    // reads the same field later.
    OnLevelUpdatedInternal(_level);
    BatchedEvents::Get().Add<Unit>(this, &Unit::UpdateUnits);
    auto& bus = EventBus::Global();
    bus.Register(InGameEvents::LevelCompleted, this, &Unit::OnLevelCompleted);
    bus.Register(InGameEvents::UnitLevelUpdated, this, &Unit::OnUnitLevelUpdated);
    _levelCompleted = false;
}

void Unit::OnDisable() {
    // Undoes each registration made in OnEnable, so that a unit enabled again is not registered
    // twice.
    if (Health* health = _health.Get()) health->OnDeath.Unsubscribe(_deathSubscription);
    _deathSubscription = 0;
    BatchedEvents::Get().Remove<Unit>(this, &Unit::UpdateUnits);
    auto& bus = EventBus::Global();
    bus.Unregister(InGameEvents::LevelCompleted, this, &Unit::OnLevelCompleted);
    bus.Unregister(InGameEvents::UnitLevelUpdated, this, &Unit::OnUnitLevelUpdated);
}

void Unit::OnLevelUpdatedInternal(int level) {
    UpdateHealth(level);
}

void Unit::UpdateHealth(int level) {
    Health* health = _health.Get();
    if (!health) return;
    const int h = BalanceManager::Instance()->GetHealth(GetUnitType(), level);
    health->MaximumHealth = health->InitialHealth = health->CurrentHealth = h;
}

void Unit::OnUnitLevelUpdated(fl::UnitType unitType, int level) {
    // An equal level is skipped because the refresh below also heals fully; a repeated event would
    // otherwise restore lost health.
    if (_isNpc || unitType != GetUnitType() || level == _level) return;
    // _level still holds the old value during this call, so an override has to work from its
    // parameter.
    OnLevelUpdatedInternal(level);
    _level = level;
    if (EffectPlayer* effect = _onUpgradePs.Get()) effect->Play();
}

void Unit::UpdateUnits(Unit** units, int count) {
    for (int i = 0; i < count; ++i)
        if (Unit* unit = units[i]) unit->OnUpdate();
}

float Unit::GetSpeed() const {
    return BalanceManager::Instance()->GetSpeed(GetUnitType(), _level);
}

float Unit::Radius() const {
    const AvoidanceController* rvo = _rvo.Get();
    return rvo ? rvo->Radius() : 1.0f;
}

void Unit::OnUpdate() {
    if (_levelCompleted) return;
    NavAgent* agent = _ai.Get();
    if (!agent) {
        UpdateAnimator();
        return;
    }
    float speed = GetSpeed();
    // With a table speed of 3 and the default multiplier of 2, a player unit walks to its place at
    // 6; NPCs and units in another status keep 3.
    if (_status == UnitStatus::MovingToPlace && !_isNpc) speed *= _speedMultiplierWhenNotInFight;
    agent->SetMaxSpeed(speed);
    if (AvoidanceController* rvo = _rvo.Get()) rvo->SetLocked(RvoLocked);
    // StopMoving clears _canReachDestination, so the arrival below is handled once per
    // SetDestination. While the path is still being searched, the agent is not asked whether it
    // has arrived.
    if (!agent->PathPending() && _canReachDestination) {
        _reachedDestination = agent->ReachedDestination();
        if (_reachedDestination) {
            StopMoving();
            _status = _onMovingCompleteStatus;
            if (_status == UnitStatus::ReadyForMove) {
                // Tweens already running on the transform are killed so that they do not compete
                // with this turn; player units end at 0 degrees, NPCs at 180.
                Tweens::Kill(transform());
                Tweens::Rotate(transform(), {0.0f, _isNpc ? 180.0f : 0.0f, 0.0f}, 0.3f);
            }
            // The callback may start a new movement; take it first so that one is not forgotten.
            MoveCallback done = std::move(_onUnitMoveComplete);
            _onUnitMoveComplete = nullptr;
            if (done) done(this);
        } else {
            _reachedDestination = false;
        }
    }
    UpdateAnimator();
}

void Unit::UpdateAnimator() {
    Animator* animator = _animator.Get();
    if (!animator) return;
    bool moving = false;
    if (NavAgent* agent = _ai.Get()) moving = Moving(agent->Velocity());
    if (!moving)
        if (AvoidanceController* rvo = _rvo.Get()) moving = Moving(rvo->Velocity());
    animator->SetFloat(kSpeed, moving ? 1.0f : 0.0f);
}

// Switches back on what StopMoving and OnLevelCompleted switched off, so that a halted unit can
// walk again. A walk already under way is replaced and its callback dropped without being called.
// Without an agent, or while the object is being destroyed, nothing changes and the new callback
// is never called.
void Unit::SetDestination(const glm::vec3& destination, UnitStatus statusOnStartMoving,
                          UnitStatus statusOnEndMoving, MoveCallback onUnitMoveCompleted) {
    NavAgent* agent = _ai.Get();
    if (!agent || gameObject()->IsDestroying()) return;
    RvoLocked = false;
    if (AvoidanceController* rvo = _rvo.Get()) rvo->SetEnabled(true);
    agent->SetCanRotate(true);
    agent->SetStopped(false);
    _reachedDestination = false;
    _lastDestination = destination;
    agent->SetDestination(destination);
    agent->SearchPath();
    _onUnitMoveComplete = std::move(onUnitMoveCompleted);
    _status = statusOnStartMoving;
    _canReachDestination = true;
    _onMovingCompleteStatus = statusOnEndMoving;
}

void Unit::StopMoving() {
    if (NavAgent* agent = _ai.Get()) {
        agent->SetCanRotate(false);
        agent->ClearPath();
        agent->SetStopped(true);
    }
    _canReachDestination = false;
}

void Unit::OnApplyDamage(int damage) {
    if (Health* health = _health.Get())
        health->Damage(damage, gameObject(), 0.5f, glm::vec3(0.0f), gameObject());
}

// The event goes out first, while the unit is still there for its listeners. It is raised for
// player units as well, despite its name; only the coin is limited to NPCs.
void Unit::OnDeath(Transform* /*owner*/) {
    EventBus::Global().Execute(InGameEvents::EnemyDead, this);
    if (_isNpc) GenerateCoin();
    GameObject::Destroy(gameObject());
}

void Unit::GenerateCoin() {
    const int reward = BalanceManager::Instance()->GetUnitGoldReward(GetUnitType(), _level);
    _rewardAmount = reward;
    // A table value of 0 or less drops no coin, though _rewardAmount has already recorded it.
    if (reward <= 0) return;
    ResourcesManager* resources = ResourcesManager::Instance();
    Resource* piece = resources ? resources->GetResourceById(_resourceId, reward) : nullptr;
    if (!piece) return;
    piece->transform().SetPosition(transform().Position() + glm::vec3(0, 0.3f, 0));
    piece->ThrowResource(Random::Shared().Range(0.05f, 0.2f));
}

void Unit::OnLevelCompleted() {
    StopMoving();
    _status = UnitStatus::ReadyForMove;
    if (AvoidanceController* rvo = _rvo.Get()) rvo->SetEnabled(false);
    // From here on OnUpdate returns at once: the Speed parameter is no longer written, and the
    // callback of an unfinished walk stays uncalled.
    _levelCompleted = true;
    if (Animator* animator = _animator.Get()) animator->SetTrigger(kLevelComplete);
}

}  // namespace fl
