/*
 * Completes a tutorial step when a building goes up. The handler is registered on enable and
 * removed on disable, and it counts an event only while the step is shown and the build was not
 * forced. A build that came before the step could show raises no further event, so AlreadyDone
 * looks at the buildings themselves.
 */
#include "game/tutorial/BuildEnvironmentEvent.h"

#include "engine/core/Lookup.h"
#include "engine/events/EventBus.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/environments/BuildingBase.h"

namespace fl {

void BuildEnvironmentEvent::OnEnable() {
    EventBus::Global().Register(InGameEvents::BuildingBuilt, this, &BuildEnvironmentEvent::OnBuildingBuilt);
}

void BuildEnvironmentEvent::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::BuildingBuilt, this, &BuildEnvironmentEvent::OnBuildingBuilt);
}

void BuildEnvironmentEvent::CompleteStage() {
    TutorialEvent::CompleteStage();
    // The step can be done before its 0.1 second camera delay has run out; the pending pull is
    // dropped with it.
    _delayedCall.Kill();
}

bool BuildEnvironmentEvent::CanShow() const {
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    // The opening flight would carry the camera off the step again: a step waits for it to end.
    return gameplay && gameplay->LevelInitialized() && gameplay->OpeningFlightDone();
}

bool BuildEnvironmentEvent::AlreadyDone() const {
    // Buildings that stand by default are passed over, since they do not show that the player
    // built anything.
    for (BuildingBase* building : FindObjectsOfType<BuildingBase>(true))
        if (building->Built() && !building->BuildByDefault()) return true;
    return false;
}

void BuildEnvironmentEvent::Show() {
    ShowAndPullCamera(0.1f);
}

void BuildEnvironmentEvent::OnBuildingBuilt(BuildingBase*, bool force) {
    if (Shown() && !force) CompleteStage();
}

}  // namespace fl
