#pragma once
#include "game/units/ProjectileBase.h"
#include "game/units/WarriorUnit.h"

namespace fl {

// A warrior that shoots an arrow at the hit moment of its attack instead of striking.
class ArcherUnit : public WarriorUnit {
  public:
    fl::UnitType GetUnitType() const override { return fl::UnitType::Archer; }
    void SetProjectile(ProjectileTemplate projectileTemplate, GameObject* startPosition) {
        _projectileTemplate = std::move(projectileTemplate);
        _projectileStartPosition = startPosition;
    }
    void OnAnimationApplyDamage() override;

  private:
    ProjectileTemplate _projectileTemplate;
    Ref<GameObject> _projectileStartPosition;
};

}  // namespace fl
