#include "game/tutorial/SendUnitsTutorialEvent.h"

#include "engine/events/EventBus.h"
#include "engine/tween/Tweens.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"

namespace fl {

void SendUnitsTutorialEvent::Awake() {
    if (GameObject* finger = _finger.Get()) _fingerStart = finger->transform().LocalPosition();
}

void SendUnitsTutorialEvent::OnEnable() {
    EventBus::Global().Register(InGameEvents::PlayerDidCommand, this,
                                &SendUnitsTutorialEvent::OnPlayerDidCommand);
}

void SendUnitsTutorialEvent::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::PlayerDidCommand, this,
                                  &SendUnitsTutorialEvent::OnPlayerDidCommand);
    _fingerTween.Kill();
    if (GameObject* finger = _finger.Get()) finger->transform().SetLocalPosition(_fingerStart);
}

void SendUnitsTutorialEvent::CompleteStage() {
    TutorialEvent::CompleteStage();
    _delayedCall.Kill();
}

bool SendUnitsTutorialEvent::CanShow() const {
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    // The opening flight would carry the camera off the step again: a step waits for it to end.
    return gameplay && gameplay->LevelInitialized() && gameplay->OpeningFlightDone();
}

void SendUnitsTutorialEvent::Show() {
    ShowAndPullCamera(0.1f);
}

void SendUnitsTutorialEvent::OnCameraPulled() {
    GameObject* finger = _finger.Get();
    GameObject* end = _endPosition.Get();
    if (!finger || !end) return;
    _fingerTween.Kill();
    _fingerTween = Tweens::Move(finger->transform(), end->transform().Position(), 2.0f)
                       .SetLoops(-1, LoopType::Restart)
                       .SetAutoKill(false)
                       .SetEase(Ease::InOutQuad);
}

void SendUnitsTutorialEvent::OnPlayerDidCommand() {
    if (Shown()) CompleteStage();
}

}  // namespace fl
