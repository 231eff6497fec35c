#include "game/units/ArrowProjectile.h"

#include <algorithm>
#include <glm/gtx/norm.hpp>

#include "engine/core/Time.h"
#include "game/core/contracts/IFightingUnit.h"

namespace fl {

void ArrowProjectile::Shoot(GameObject* target, int damage) {
    ProjectileBase::Shoot(target, damage);
    _shot = true;
}

void ArrowProjectile::Update() {
    if (!_shot || _completed) return;
    if (GameObject* target = _target.Get()) _lastTargetPosition = target->transform().Position();
    _lastDirection = _lastTargetPosition - _startPosition;
    const float step = _speed * Time::DeltaTime();
    const glm::vec3 toTarget = _lastTargetPosition - _currentPosition;
    const float remaining = glm::length(toTarget);
    if (remaining < step || remaining <= 1e-6f) {
        transform().SetPosition(_lastTargetPosition);
        OnProjectileCompleted();
        return;
    }
    // The track heads for where the target is now, so that an arrow always lands even when its target
    // walks across its path; the arc follows the share of the way already flown.
    _currentDistance += step;
    _currentPosition += step * (toTarget / remaining);
    const float t = std::clamp(_currentDistance / (_currentDistance + remaining - step), 0.0f, 1.0f);
    const glm::vec3 next = _currentPosition + _yCurve.Evaluate(t) * glm::vec3(0, 1, 0);
    const glm::vec3 heading = next - transform().Position();
    if (glm::length2(heading) > 1e-10f) transform().SetForward(heading);
    transform().SetPosition(next);
}

void ArrowProjectile::OnProjectileCompleted() {
    if (_completed) return;
    _completed = true;
    if (GameObject* target = _target.Get())
        if (IFightingUnit* unit = target->GetComponent<IFightingUnit>()) unit->OnApplyDamage(_damage);
    GameObject::Destroy(gameObject());
}

}  // namespace fl
