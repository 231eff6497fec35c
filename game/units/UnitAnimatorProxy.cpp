#include "game/units/UnitAnimatorProxy.h"

#include "game/core/IFightingUnit.h"
#include "game/units/Unit.h"

namespace fl {

void UnitAnimatorProxy::Awake() {
    _fightingUnit = gameObject()->GetComponentInParent<IFightingUnit>(true);
}

void UnitAnimatorProxy::OnAnimationEvent(const std::string& name) {
    if (name == "OnApplyDamage") {
        if (IFightingUnit* unit = _fightingUnit.Get()) unit->OnAnimationApplyDamage();
    }
    // "OnResourceStrike" reaches workers once they exist; "OnAttackAnimationEnded" is timed by the fighter.
}

}  // namespace fl
