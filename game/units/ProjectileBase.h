#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class ProjectileBase;

// Makes a projectile at a world position (an archer's or a tower's `_projectileTemplate`).
using ProjectileTemplate = std::function<ProjectileBase*(const glm::vec3& position)>;

// Something shot at a target's transform that delivers its damage on arrival.
class ProjectileBase : public Component {
  public:
    virtual void Shoot(GameObject* target, int damage);

    int Damage() const { return _damage; }
    GameObject* Target() const { return _target.Get(); }
    const glm::vec3& LastTargetPosition() const { return _lastTargetPosition; }

  protected:
    Ref<GameObject> _target;
    glm::vec3 _lastTargetPosition{0.0f};
    float _allDistance = 0.0f;
    float _currentDistance = 0.0f;
    glm::vec3 _startPosition{0.0f};
    glm::vec3 _currentPosition{0.0f};
    int _damage = 0;
};

}  // namespace fl
