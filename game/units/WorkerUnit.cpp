#include "game/units/WorkerUnit.h"

#include "engine/events/EventBus.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/render/Animator.h"
#include "game/core/events/InGameEvents.h"

namespace fl {

namespace {

const int kWorkType = Animator::StringToHash("WorkType");
const int kWorking = Animator::StringToHash("Working");

}  // namespace

void WorkerUnit::OnResourceStrikeAnimation() {
    EventBus::Global().Execute(InGameEvents::OnUnitResourceStrikeAnimation, static_cast<Unit*>(this));
}

void WorkerUnit::OnUpdate() {
    // At home, or walking home, a worker keeps out of the crowd's avoidance; on its way to work it joins it.
    if (AvoidanceController* rvo = Rvo()) rvo->SetEnabled(_status > UnitStatus::MovingToPlace);
    Unit::OnUpdate();
}

void WorkerUnit::UpdateAnimator() {
    Unit::UpdateAnimator();
    if (Animator* animator = GetAnimator()) {
        animator->SetInteger(kWorkType, _workType);
        animator->SetBool(kWorking, _status == UnitStatus::Working);
    }
}

}  // namespace fl
