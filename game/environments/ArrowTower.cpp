/*
 * Runs a tower that looks for opposing fighters in a sphere and shoots volleys at the nearest.
 * Awake settles the level, and OnEnable takes hit points, attack delay and arrow count from it.
 * After that FixedUpdate drives everything: CheckTargets rebuilds the target list from time to
 * time, and Attack shoots at that list and restarts the delay. Death arrives through the
 * subscription to Health and ends in the object's destruction.
 */
#include "game/environments/ArrowTower.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/command/DragHighlight.h"
#include "game/command/LayersManager.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcesManager.h"
#include "game/units/Health.h"
#include "game/units/SquadUi.h"
#include "game/units/UnitManager.h"

namespace fl {

ArrowTower::ArrowTower() = default;

// Sets the level outright, while Awake adds to it. Called after Awake, this would drop the archer
// bonus and leave the label and the hit points at the earlier level.
void ArrowTower::Configure(Setup setup) {
    _level = setup.level;
    _isNpc = setup.isNpc;
    // A radius that is not a distance watches nothing rather than query the physics with garbage.
    _detectionRadius = std::isfinite(setup.detectionRadius) ? std::max(0.0f, setup.detectionRadius) : 0.0f;
    _reward = std::move(setup.reward);
    _projectileTemplate = std::move(setup.projectileTemplate);
    _projectileStartPosition = setup.projectileStartPosition;
    _centerOfDetection = setup.centerOfDetection;
    _rangeUi = setup.rangeUi;
    _snappingPoint = setup.snappingPoint;
    _snappiungCollider = setup.snappingCollider;
    _collider = setup.collider;
}

void ArrowTower::Awake() {
    _health = GetComponent<Health>();
    if (!_centerOfDetection) _centerOfDetection = gameObject();
    // The player's archer level counts for towers of both sides: a configured level of 2 with an
    // archer level of 3 gives 5.
    _level += PlayerData::Instance().GetUnitLevel(fl::UnitType::Archer);
    _squadUi = gameObject()->GetComponentInChildren<SquadUi>(true);
    if (SquadUi* label = _squadUi.Get()) {
        label->SetLevel(_level);
        // Coloured by side like every other label, so an enemy tower never shows the player's colour.
        label->SetIsNpc(_isNpc);
    }
}

// Also refills the hit points through UpdateHealth, so a tower that is disabled and enabled again
// comes back at full health.
void ArrowTower::OnEnable() {
    if (Health* health = _health.Get())
        _deathSubscription = health->OnDeath.Subscribe([this](Transform* owner) { OnDeath(owner); });
    UpdateHealth(_level);
}

void ArrowTower::OnDisable() {
    // The handler holds a bare `this`, so it must not stay subscribed; OnEnable subscribes afresh.
    if (Health* health = _health.Get()) health->OnDeath.Unsubscribe(_deathSubscription);
    _deathSubscription = 0;
}

void ArrowTower::UpdateHealth(int level) {
    BalanceManager* balance = BalanceManager::Instance();
    // Without a balance manager the hit points, delay and arrow count stay as they were.
    if (!balance) return;
    if (Health* health = _health.Get()) {
        const int hitPoints = balance->GetArrowTowerHealth(level);
        health->MaximumHealth = hitPoints;
        health->InitialHealth = hitPoints;
        health->CurrentHealth = hitPoints;
    }
    _delayBetweenAttacks = balance->GetArrowTowerAttackDelay(level);
    _arrowsPerShoot = balance->GetArrowTowerArrowsCount(level);
}

uint32_t ArrowTower::GetEnemyMask() const {
    const LayersManager* layers = LayersManager::Instance();
    // An empty mask names no layer, so without the layers manager there is nobody to look for.
    if (!layers) return 0;
    return _isNpc ? layers->PlayerUnitMask() : layers->EnemyUnitMask();
}

glm::vec3 ArrowTower::DetectionCentre() const {
    const GameObject* centre = _centerOfDetection.Get();
    return centre ? centre->transform().Position() : transform().Position();
}

// Rebuilds the target list, nearest first. Distance is taken to the position of the collider's
// object, not to its surface.
void ArrowTower::CheckTargets() {
    const glm::vec3 centre = DetectionCentre();
    const int n =
        PhysicsWorld::Get().OverlapSphere(centre, _detectionRadius, _detectionResult, GetEnemyMask());
    // Cleared before the early return, so fighters who have left the range are not shot at from an
    // old list.
    _attackTargets.clear();
    if (n <= 0) return;
    struct Found {
        Collider* collider;
        float distance;
    };
    std::vector<Found> found;
    found.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Collider* c = _detectionResult[static_cast<size_t>(i)];
        if (c) found.push_back({c, glm::distance(c->transform().Position(), centre)});
    }
    // Colliders at equal distance keep the order in which the physics query gave them.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.distance < b.distance; });
    // A collider of something that is not a fighter still takes its place in the volley, unarmed.
    const size_t count = std::min(found.size(), static_cast<size_t>(std::max(0, _arrowsPerShoot)));
    // With 5 colliders found and 3 arrows a volley, the 3 nearest are kept; a negative arrow count
    // is taken as 0. The fighter is looked up from the collider's object through its parents.
    for (size_t i = 0; i < count; ++i)
        _attackTargets.emplace_back(found[i].collider->gameObject()->GetComponentInParent<IFightingUnit>());
}

void ArrowTower::FixedUpdate() {
    // Targets are refreshed on their own clock, also while the tower waits between volleys, so the
    // list is no older than one period when the delay ends.
    if (_checkTime <= Time::GameTime()) {
        CheckTargets();
        _checkTime = Time::GameTime() + CheckPeriod;
        if (SquadUi* label = _squadUi.Get(); label && _isNpc)
            if (NewGameplayManager* gameplay = NewGameplayManager::Instance();
                gameplay && gameplay->LevelInitialized())
                label->SetOutOfReach(!gameplay->IsEnemyInCurrentStage(this));
    }
    if (GameObject* range = _rangeUi.Get()) range->transform().SetLocalScale(glm::vec3(_detectionRadius));
    // The step that brings the timer to zero or below still returns, and the volley comes on the
    // next one. With a delay of 0.05 and steps of 0.02 the timer goes 0.03, 0.01, -0.01, and the
    // fourth step shoots.
    if (_attackDelayTimer > 0.0f) {
        _attackDelayTimer -= Time::DeltaTime();
        return;
    }
    // References can be empty, for a collider that belongs to no fighter or a target gone since
    // the last check. If all are, Attack is not called and no delay starts, so the tower can shoot
    // as soon as a target appears.
    const bool anyTarget = std::any_of(_attackTargets.begin(), _attackTargets.end(),
                                       [](const Ref<IFightingUnit>& t) { return static_cast<bool>(t); });
    if (anyTarget) Attack();
}

// Sends one arrow at each live target. An arrow whose place in the list is empty is not given to
// another target.
void ArrowTower::Attack() {
    BalanceManager* balance = BalanceManager::Instance();
    const GameObject* start = _projectileStartPosition.Get();
    const glm::vec3 from = start ? start->transform().Position() : transform().Position();
    for (const Ref<IFightingUnit>& target : _attackTargets) {
        IFightingUnit* unit = target.Get();
        GameObject* object = unit ? unit->GetGameObject().Get() : nullptr;
        if (!object || !_projectileTemplate) continue;
        ProjectileBase* arrow = _projectileTemplate(from);
        if (!arrow) continue;
        // Without a balance manager an arrow still does 1 point of damage.
        arrow->Shoot(object, balance ? balance->GetArrowTowerDamage(_level) : 1);
    }
    // One delay covers the whole volley, however many arrows it had.
    _attackDelayTimer = _delayBetweenAttacks;
}

// The nearest entry, which may itself be an empty reference; callers must check it.
Ref<IFightingUnit> ArrowTower::AttackOpponent() const {
    return _attackTargets.empty() ? Ref<IFightingUnit>() : _attackTargets.front();
}

void ArrowTower::OnApplyDamage(int damage) {
    Health* health = _health.Get();
    if (!health) return;
    health->Damage(damage, gameObject(), 0.5f, glm::vec3(0.0f), gameObject());
}

// The reward is thrown first because it starts from this object's position. Only enemy towers give
// one.
void ArrowTower::OnDeath(Transform* /*owner*/) {
    if (_isNpc) GenerateReward();
    Destroy(gameObject());
}

void ArrowTower::GenerateReward() {
    if (ResourcesManager* manager = ResourcesManager::Instance())
        manager->ThrowReward(_reward, transform().Position() + glm::vec3(0.0f, 0.3f, 0.0f));
}

// To code that handles groups of fighters, a tower is a group of one.
std::vector<Ref<IFightingUnit>> ArrowTower::GetFightingUnits() {
    return {Ref<IFightingUnit>(this)};
}

glm::vec3 ArrowTower::GetPlaceForUnit(const Ref<IFightingUnit>& /*unit*/) {
    return transform().Position();
}

// Removes the tower without a reward, unlike OnDeath.
void ArrowTower::DestroyObject() {
    Destroy(gameObject());
}

// Arriving units go to the snapping point; the original position and the delay play no part.
void ArrowTower::ReceiveUnits(const std::vector<Ref<Unit>>& units,
                              const glm::vec3& /*originalSnappingPointPosition*/, float /*delay*/) {
    UnitManager::SendToPlace(units, _snappingPoint, transform());
}

DragAnswer ArrowTower::AnswerDrag(const IMoveFrom& source) const {
    if (!_isNpc) return {};  // the player's own tower takes no attack
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    // Without a gameplay manager the answer is the same default one that the player's own tower
    // gives.
    return gameplay ? gameplay->AnswerAttack(source, this) : DragAnswer{};
}

void ArrowTower::ShowDragHover(bool accepts) {
    DragHighlight::ShowUnder(gameObject(), accepts);
}

}  // namespace fl
