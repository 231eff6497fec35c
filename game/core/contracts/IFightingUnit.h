#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/FreeUnitPlace.h"
#include "game/core/contracts/UnitStatus.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

class Collider;

// Anything that can be attacked and can attack: fighters, arrow towers, resource boxes.
// A fighter is live while its object exists; hold it as Ref<IFightingUnit>.
class IFightingUnit {
  public:
    virtual ~IFightingUnit() = default;

    virtual fl::UnitType GetUnitType() const = 0;
    virtual bool IsNpc() const = 0;  // true for the enemy side
    // The body attackers aim at; null once it is gone, and then the fighter counts as lost.
    virtual Ref<Collider> Col() const = 0;
    // The fighter's object (its transform gives position and orientation); null once destroyed.
    virtual Ref<GameObject> GetGameObject() const = 0;
    virtual void OnApplyDamage(int damage) = 0;
    virtual void OnAttackAnimationEnded() = 0;
    virtual void OnAnimationApplyDamage() = 0;
    virtual Ref<IFightingUnit> AttackOpponent() const = 0;  // null when it has none
    virtual UnitStatus Status() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual void SetIsNpc(bool isNpc) = 0;
    virtual const std::vector<FreeUnitPlace>& FreeUnitPlaces() const = 0;  // may be empty
    // Reserves a free slot and returns its index; -1 when there is none.
    virtual int GetFreePlace() = 0;
};

}  // namespace fl
