#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationEventReceiver.h"

namespace fl {

class IFightingUnit;
class WorkerUnit;

// Sits on the animated model and hands its clips' events to the unit above it: the hit moment of an
// attack to the fighter, a tool strike to the worker.
class UnitAnimatorProxy : public Component, public AnimationEventReceiver {
  public:
    void OnAnimationEvent(const std::string& name) override;

  protected:
    void Awake() override;

  private:
    Ref<IFightingUnit> _fightingUnit;
    Ref<WorkerUnit> _workerUnit;
};

}  // namespace fl
