#include "game/tutorial/TapOnResourcePackEvent.h"

#include "engine/core/Lookup.h"
#include "engine/events/EventBus.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/environments/ResourcePack.h"

namespace fl {

void TapOnResourcePackEvent::OnEnable() {
    EventBus::Global().Register(InGameEvents::ResourceChangedEvent, this,
                                &TapOnResourcePackEvent::OnResourceChanged);
}

void TapOnResourcePackEvent::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::ResourceChangedEvent, this,
                                  &TapOnResourcePackEvent::OnResourceChanged);
}

void TapOnResourcePackEvent::CompleteStage() {
    TutorialEvent::CompleteStage();
    _delayedCall.Kill();
}

bool TapOnResourcePackEvent::CanShow() const {
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    // The opening flight would carry the camera off the step again: a step waits for it to end.
    return gameplay && gameplay->LevelInitialized() && gameplay->OpeningFlightDone();
}

bool TapOnResourcePackEvent::AlreadyDone() const {
    return FindObjectsOfType<ResourcePack>().empty();  // every pack on the map is collected
}

void TapOnResourcePackEvent::Show() {
    ShowAndPullCamera(0.1f);
}

void TapOnResourcePackEvent::OnResourceChanged(int, int) {
    if (Shown()) CompleteStage();
}

}  // namespace fl
