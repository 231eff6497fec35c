#include "game/tutorial/TapOnResourcePackEvent.h"

#include "engine/events/EventBus.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"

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
    // The save records a level's pack as gathered (also when it was gathered on an earlier visit).
    const PlayerData& data = PlayerData::Instance();
    for (const PlayerData::LevelResourcePackInfo& info : data.LevelResourcePackInfos)
        if (info.LevelNumber == data.LevelNumber && info.ResourcePackGathered) return true;
    return false;
}

void TapOnResourcePackEvent::Show() {
    ShowAndPullCamera(0.1f);
}

void TapOnResourcePackEvent::OnResourceChanged(int, int) {
    if (Shown()) CompleteStage();
}

}  // namespace fl
