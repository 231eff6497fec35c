/*
 * Routes animation events by name to the fighter or the worker that Awake looked up among the
 * parents. Other names do nothing, and neither does an event whose receiver is missing, so one
 * proxy serves both kinds of unit.
 */
#include "game/units/UnitAnimatorProxy.h"

#include "game/core/contracts/IFightingUnit.h"
#include "game/units/Unit.h"
#include "game/units/WorkerUnit.h"

namespace fl {

void UnitAnimatorProxy::Awake() {
    _fightingUnit = gameObject()->GetComponentInParent<IFightingUnit>(true);
    _workerUnit = gameObject()->GetComponentInParent<WorkerUnit>(true);
}

void UnitAnimatorProxy::OnAnimationEvent(const std::string& name) {
    if (name == "OnApplyDamage") {
        if (IFightingUnit* unit = _fightingUnit.Get()) unit->OnAnimationApplyDamage();
    }
    if (name == "OnResourceStrike") {
        if (WorkerUnit* worker = _workerUnit.Get()) worker->OnResourceStrikeAnimation();
    }
    // "OnAttackAnimationEnded" is timed by the fighter.
}

}  // namespace fl
