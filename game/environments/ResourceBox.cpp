/*
 * Passes incoming damage to the Health component beside it and reacts when that reports death. The
 * death handler throws the reward through ResourcesManager and then destroys the object, while
 * DestroyObject goes straight to the destruction. Units sent at the box and drags over it are
 * handed on to UnitManager and NewGameplayManager.
 */
#include "game/environments/ResourceBox.h"

#include "engine/core/Random.h"
#include "game/command/DragHighlight.h"
#include "game/command/NewGameplayManager.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcesManager.h"
#include "game/units/Health.h"
#include "game/units/UnitManager.h"

namespace fl {

void ResourceBox::Awake() {
    _health = GetComponent<Health>();
}

void ResourceBox::OnEnable() {
    // Subscribed while enabled; the id is kept so that OnDisable can remove exactly this handler.
    if (Health* health = _health.Get())
        _deathSubscription = health->OnDeath.Subscribe([this](Transform* owner) { OnDeath(owner); });
}

void ResourceBox::OnDisable() {
    if (Health* health = _health.Get()) health->OnDeath.Unsubscribe(_deathSubscription);
    _deathSubscription = 0;
}

void ResourceBox::OnApplyDamage(int damage) {
    Health* health = _health.Get();
    if (!health) return;
    health->Damage(damage, gameObject(), 0.5f, glm::vec3(0.0f), gameObject());
}

void ResourceBox::OnDeath(Transform* /*owner*/) {
    // The reward goes first, as it is thrown from this object's own position.
    if (_isNpc) GenerateReward();
    Destroy(gameObject());
}

void ResourceBox::GenerateReward() {
    // Pieces start 0.3 above the box's origin; without a manager nothing is thrown.
    if (ResourcesManager* manager = ResourcesManager::Instance())
        manager->ThrowReward(_reward, transform().Position() + glm::vec3(0.0f, 0.3f, 0.0f));
}

std::vector<Ref<IFightingUnit>> ResourceBox::GetFightingUnits() {
    return {Ref<IFightingUnit>(this)};
}

glm::vec3 ResourceBox::GetPlaceForUnit(const Ref<IFightingUnit>& /*unit*/) {
    return transform().Position();
}

void ResourceBox::DestroyObject() {
    Destroy(gameObject());
}

void ResourceBox::ReceiveUnits(const std::vector<Ref<Unit>>& units,
                               const glm::vec3& /*originalSnappingPointPosition*/, float /*delay*/) {
    UnitManager::SendToPlace(units, _snappingPoint, transform());
}

DragAnswer ResourceBox::AnswerDrag(const IMoveFrom& source) const {
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    return gameplay ? gameplay->AnswerAttack(source, this) : DragAnswer{};
}

void ResourceBox::ShowDragHover(bool accepts) {
    DragHighlight::ShowUnder(gameObject(), accepts);
}

}  // namespace fl
