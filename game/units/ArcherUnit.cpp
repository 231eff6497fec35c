/*
 * At the attack's hit moment, launches a projectile at the current opponent from the bow, or from
 * 0.8 above the unit when it has none; without a target or template nothing is fired.
 */
#include "game/units/ArcherUnit.h"

namespace fl {

void ArcherUnit::OnAnimationApplyDamage() {
    IFightingUnit* opponent = _attackOpponent.Get();
    GameObject* target = opponent ? opponent->GetGameObject().Get() : nullptr;
    if (!target || !_projectileTemplate) return;
    GameObject* bow = _projectileStartPosition.Get();
    const glm::vec3 start =
        bow ? bow->transform().Position() : transform().Position() + glm::vec3(0, 0.8f, 0);
    if (ProjectileBase* projectile = _projectileTemplate(start)) projectile->Shoot(target, GetDamage());
}

}  // namespace fl
