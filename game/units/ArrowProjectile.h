#pragma once
#include "engine/tween/Curve.h"
#include "game/units/ProjectileBase.h"

namespace fl {

// An arrow: flies at `_speed` along the line from its launch point to the target's latest position,
// lifted by `_yCurve` (height over flight progress 0..1) into an arc, and hurts the target on arrival
// if the target still exists.
class ArrowProjectile : public ProjectileBase {
  public:
    void Configure(float speed, Curve yCurve) {
        _speed = speed;
        _yCurve = std::move(yCurve);
    }
    void Shoot(GameObject* target, int damage) override;
    void OnProjectileCompleted();
    bool Completed() const { return _completed; }

  protected:
    void Update() override;

  private:
    float _speed = 4.0f;
    Curve _yCurve;
    glm::vec3 _lastDirection{0.0f};
    bool _shot = false;
    bool _completed = false;
};

}  // namespace fl
