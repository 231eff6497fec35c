/*
 * Records a shot's start, target position, distance and damage; without a target both ends
 * coincide and the distance is 0.
 */
#include "game/units/ProjectileBase.h"

namespace fl {

void ProjectileBase::Shoot(GameObject* target, int damage) {
    _target = target;
    _startPosition = _currentPosition = transform().Position();
    _lastTargetPosition = target ? target->transform().Position() : _startPosition;
    _allDistance = glm::distance(_lastTargetPosition, _startPosition);
    _currentDistance = 0.0f;
    _damage = damage;
}

}  // namespace fl
