#include "game/units/WarriorUnit.h"

#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/command/LayersManager.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/units/Health.h"
#include "game/units/UnitManager.h"

namespace fl {

namespace {

const int kAttack = Animator::StringToHash("Attack");
const int kIsAttacking = Animator::StringToHash("IsAttacking");

constexpr float kGiveUpApproachAfter = 3.0f;  // seconds
constexpr float kProgress = 0.5f;             // map units nearer that count as getting on
// Share of an attack after which its hit lands (the attack clip's hit event).
constexpr float kHitShareOfAttack = 0.45f;

bool OutOfFight(UnitStatus s) {
    return s == UnitStatus::ReadyForMove || s == UnitStatus::MovingToPlace;
}

// The rotation that looks along `direction` (horizontal part only) with world up.
glm::quat FacingHorizontally(const glm::vec3& direction) {
    glm::vec3 d{direction.x, 0.0f, direction.z};
    // A direction with no horizontal length, as when the target is straight above, gives no
    // heading, so +Z stands in for it.
    if (glm::length2(d) < 1e-10f) d = {0, 0, 1};
    return Transform::LookRotation(d);
}

}  // namespace

WarriorUnit::WarriorUnit() {
    // GetFreePlace hands the slots out in this order. The offsets are in world axes: attackers add
    // them to the fighter's position without turning them by its rotation.
    for (glm::vec3 axis : {glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)})
        _freeUnitPlaces.push_back({axis * 0.25f, false});
}

void WarriorUnit::Configure(const Settings& settings, Collider* body) {
    _settings = settings;
    _collider = body;
    // Normalising first makes the distance replace the old one instead of scaling it: 0.25 becomes
    // 0.5, and a second call with 0.3 gives 0.3. The distance must not be zero, or the next call
    // has no direction left to normalise.
    for (FreeUnitPlace& slot : _freeUnitPlaces)
        slot.Offset = glm::normalize(slot.Offset) * settings.slotDistance;
}

Ref<GameObject> WarriorUnit::GetGameObject() const {
    return Ref<GameObject>(gameObject());
}

void WarriorUnit::SetLevel(int level) {
    _level = level;
    UpdateHealth(level);
}

void WarriorUnit::SetIsNpc(bool isNpc) {
    _isNpc = isNpc;
    // Each side on its own layer: the player's release and the fighters' contact scans look for the
    // other side by layer, so a player's fighter on the enemies' layer would be attacked by its comrades
    // and could be picked as a target of its own squad.
    const int layer = Layers::NameToLayer(isNpc ? "Enemy" : "Player");
    gameObject()->SetLayer(layer);
    // The body collider may sit on another object, and the contact scans pick colliders by layer,
    // so it has to change sides as well.
    if (Collider* body = _collider.Get()) body->gameObject()->SetLayer(layer);
}

int WarriorUnit::GetFreePlace() {
    for (size_t i = 0; i < _freeUnitPlaces.size(); ++i)
        if (!_freeUnitPlaces[i].Busy) {
            _freeUnitPlaces[i].Busy = true;
            return static_cast<int>(i);
        }
    // With every slot taken the attacker keeps -1 and walks to the nearest point of the body
    // instead.
    return -1;
}

uint32_t WarriorUnit::GetEnemyMask() const {
    return LayersManager::Instance()->OpponentMask(_isNpc);
}

int WarriorUnit::GetDamage() const {
    // An enemy fights at the level it was given, a player's fighter at the level held in
    // PlayerData for its type, looked up anew for each hit.
    const int level = _isNpc ? _level : PlayerData::Instance().GetUnitLevel(GetUnitType());
    return BalanceManager::Instance()->GetDamage(GetUnitType(), level);
}

bool WarriorUnit::HasLiveOpponent() const {
    return static_cast<bool>(_attackOpponent);
}

void WarriorUnit::FixedUpdate() {
    if (_levelCompleted) return;
    NewUpdateAgro(_settings.detectionRadius);
}

void WarriorUnit::NewUpdateAgro(float detectionRadius) {
    const float now = Time::GameTime();
    // One gate serves both callers, the physics step and the frame update: after a search at 10.0
    // s, a call at 10.1 s returns at once and one at 10.3 s searches again.
    if (now < _nextUpdateAgroTime) return;
    if (!_isAttacking && !HasLiveOpponent()) {
        UnitManager* manager = UnitManager::Instance();
        _attackOpponent = _settings.findFreeOpponent ? manager->GetNearestFreeOpponent(this)
                                                     : manager->GetNearestOpponent(this);
        // The old index belongs to the previous opponent's slots. GetFreePlace marks a slot busy
        // on the new opponent, so it is called just once per opponent found.
        _currentAttackOpponentFreePlace = -1;
        if (IFightingUnit* opponent = _attackOpponent.Get())
            _currentAttackOpponentFreePlace = opponent->GetFreePlace();
        ContactScan(detectionRadius);
    }
    _nextUpdateAgroTime = now + 0.2f;
}

void WarriorUnit::ContactScan(float radius) {
    const glm::vec3 position = transform().Position();
    int hits = 0;
    // A player's fighter on its way to a fight or in one looks along its path, and the radius sets
    // the box's size in that direction. An enemy out of a fight looks all round. In other statuses
    // nothing is scanned and hits stays 0.
    if (!_isNpc && (_status == UnitStatus::MovingToFight || _status == UnitStatus::Fighting)) {
        const NavAgent* agent = Agent();
        const glm::vec3 ahead = agent ? agent->Destination() - position : transform().Forward();
        hits = PhysicsWorld::Get().OverlapBox(position, {0.5f, 0.5f, radius}, FacingHorizontally(ahead),
                                              _overlapUnitResult, GetEnemyMask());
    } else if (_isNpc && OutOfFight(_status)) {
        hits = PhysicsWorld::Get().OverlapSphere(position, radius, _overlapUnitResult, GetEnemyMask());
    }
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    UnitManager* manager = UnitManager::Instance();
    for (int i = 0; i < hits; ++i) {
        Collider* hit = _overlapUnitResult[static_cast<size_t>(i)];
        IFightingUnit* other = hit ? hit->gameObject()->GetComponentInParent<IFightingUnit>() : nullptr;
        if (!other || !gameplay->IsEnemyInCurrentStage(other)) continue;
        manager->SetWasContactToFights(this);
        // Both sides report the contact, but a fight is opened from the player's side alone, with
        // the player's fighter as attacker.
        if (!_isNpc) manager->CreateNewFight(this, other);
    }
    _overlapUnitResult.fill(nullptr);  // the hits name colliders of this step only
}

void WarriorUnit::OnUpdate() {
    // This stands before the level check so that avoidance is switched off even after the level is
    // completed.
    if (AvoidanceController* rvo = Rvo(); rvo && rvo->Enabled() && OutOfFight(_status))
        rvo->SetEnabled(false);
    if (_levelCompleted) return;
    Unit::OnUpdate();
    const float dt = Time::DeltaTime();
    NewUpdateWarrior(dt);
    if (_attackAnimationTimer > 0.0f) {
        _attackAnimationTimer -= dt;
        if (_attackAnimationTimer <= 0.0f) OnAttackAnimationEnded();
    }
}

void WarriorUnit::NewUpdateWarrior(float dt) {
    if (_attackTimer > 0.0f) _attackTimer -= dt;
    IFightingUnit* opponent = _attackOpponent.Get();
    Collider* body = opponent ? opponent->Col().Get() : nullptr;
    if (opponent && body) {
        if (_isAttacking) return;
        const glm::vec3 position = transform().Position();
        glm::vec3 aim = body->ClosestPoint(position);
        const auto& slots = opponent->FreeUnitPlaces();
        if (_currentAttackOpponentFreePlace >= 0 &&
            _currentAttackOpponentFreePlace < static_cast<int>(slots.size()))
            if (GameObject* go = opponent->GetGameObject().Get())
                aim = go->transform().Position() +
                      slots[static_cast<size_t>(_currentAttackOpponentFreePlace)].Offset;
        aim.y = position.y;
        // A fighter already touching its opponent strikes even when comrades crowd it off its slot, so that
        // a squad packed round one enemy does not stand about pushing.
        glm::vec3 surface = body->ClosestPoint(position);
        surface.y = position.y;
        const bool touching = glm::distance(position, surface) < _settings.fightingDistance * 0.5f;
        if (touching || glm::distance(position, aim) < _settings.fightingDistance) {
            Tweens::Kill(transform());
            _approachTime = 0.0f;
            if (_attackTimer <= 0.0f && !StrikeWouldBeWasted(*opponent)) {
                StartFigthing();
                _status = UnitStatus::Fighting;
            }
        } else {
            SetDestination(aim, UnitStatus::MovingToFight, UnitStatus::Fighting, nullptr);
            // Comrades packed round an opponent can block the way to it for good: after a while the
            // fighter lets it go, and its next search may find one it can reach.
            _approachTime += dt;
            if (_approachTime > kGiveUpApproachAfter) {
                _approachTime = 0.0f;
                _attackOpponent = nullptr;
                _currentAttackOpponentFreePlace = -1;
            }
        }
        return;
    }
    const bool empty = !_attackOpponent.RawToken();  // a destroyed one is replaced by the next search first
    if (_isAttacking || !empty) return;
    if (_status == UnitStatus::Fighting || (_isNpc && _status == UnitStatus::MovingToFight) ||
        StuckOnTheWay(dt)) {
        NewUpdateAgro(_settings.detectionRadiusWhenKillSomebody);
        if (_attackOpponent) return;
        ReturnToPlace();
    }
}

bool WarriorUnit::StuckOnTheWay(float dt) {
    // With nobody left to fight, a player's fighter on its way may never get there: comrades sent to the
    // same opponent's slot jostle round one point, or the crowd holds it where it stands. No nearer to its
    // point for a while, it counts as arrived.
    const NavAgent* agent = Agent();
    if (_isNpc || _status != UnitStatus::MovingToFight || !agent) {
        ClearCrowdedDestination();
        return false;
    }
    glm::vec3 offset = agent->Destination() - transform().Position();
    offset.y = 0.0f;
    const float left = glm::length(offset);
    if (left < _closestOnTheWay - kProgress) {
        _closestOnTheWay = left;
        _timeWithoutProgress = 0.0f;
        return false;
    }
    _timeWithoutProgress += dt;
    return _timeWithoutProgress > kGiveUpApproachAfter;
}

void WarriorUnit::ClearCrowdedDestination() {
    _closestOnTheWay = std::numeric_limits<float>::max();
    _timeWithoutProgress = 0.0f;
}

void WarriorUnit::ReturnToPlace() {
    if (_isNpc) {
        // Without a group the status stays as it was, so the next frame tries again.
        if (IFightingObject* group = UnitManager::Instance()->GetGroupOfEnemies(this).Get()) {
            const glm::vec3 place = group->GetPlaceForUnit(Ref<IFightingUnit>(this));
            _status = UnitStatus::MovingToPlace;
            SetDestination(place, UnitStatus::MovingToPlace, UnitStatus::ReadyForMove);
        }
    } else if (auto place = NewGameplayManager::Instance()->FindLastPlace(this)) {
        _status = UnitStatus::MovingToPlace;
        SetDestination(*place, UnitStatus::MovingToPlace, UnitStatus::ReadyForMove);
    }
    for (FreeUnitPlace& slot : _freeUnitPlaces)
        slot.Busy = false;
    _currentAttackOpponentFreePlace = -1;
}

bool WarriorUnit::StrikeWouldBeWasted(const IFightingUnit& opponent) const {
    // A hit inside the opponent's invulnerability after a comrade's hit is lost; waiting a moment lets the
    // strikes of a squad land one after another instead of on top of each other.
    GameObject* go = opponent.GetGameObject().Get();
    const Health* health = go ? go->GetComponent<Health>() : nullptr;
    if (!health || !health->Invulnerable) return false;
    // With a 0.8 s animation the hit lands 0.36 s after the start. An opponent vulnerable again in
    // 0.3 s is struck now; one that needs 0.5 s is waited for.
    return health->VulnerableAgainAt > Time::GameTime() + _settings.attackAnimationLength * kHitShareOfAttack;
}

void WarriorUnit::StartFigthing() {
    if (GameObject* go = _attackOpponent ? _attackOpponent->GetGameObject().Get() : nullptr)
        Tweens::RotateQuaternion(
            transform(), FacingHorizontally(go->transform().Position() - transform().Position()), 0.05f);
    _isAttacking = true;
    if (Animator* animator = GetAnimator()) {
        animator->SetBool(kIsAttacking, true);
        animator->SetTrigger(kAttack);
    }
    RvoLocked = true;
    _attackAnimationTimer = _settings.attackAnimationLength;
    // The way here is over: a later walk with nobody to fight measures its own progress from scratch.
    ClearCrowdedDestination();
}

void WarriorUnit::OnAttackAnimationEnded() {
    // The timer and the callback can both report the end of one strike; the second report stops
    // here and does not restart the delay.
    if (!_isAttacking) return;
    _isAttacking = false;
    _attackTimer = _settings.attackDelay;
    if (Animator* animator = GetAnimator()) animator->SetBool(kIsAttacking, false);
}

void WarriorUnit::OnAnimationApplyDamage() {
    IFightingUnit* opponent = _attackOpponent.Get();
    // The opponent may have gone since the strike began; then no damage is dealt and no punch is
    // announced.
    if (!opponent) return;
    opponent->OnApplyDamage(GetDamage());
    EventBus::Global().Execute(InGameEvents::OnUnitPunch, GetUnitType());
}

void WarriorUnit::OnDeath(Transform* owner) {
    // The squad is left before the base class handles the death, so the manager gets a unit that
    // has not yet been through it.
    if (!_isNpc) UnitManager::Instance()->RemovePlayerUnitFromGroup(this);
    Unit::OnDeath(owner);
}

}  // namespace fl
