/*
 * Shows and hides a tutorial step and sends the camera to it after a delay. Completion is passed
 * to the manager, which hides the current step and moves the saved stage on.
 */
#include "game/tutorial/TutorialEvent.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/core/flow/GameManager.h"
#include "game/tutorial/TutorialManager.h"

namespace fl {

void TutorialEvent::CompleteStage() {
    if (TutorialManager* manager = TutorialManager::Instance()) manager->CompleteTutorialStage();
}

void TutorialEvent::Show() {
    ShowAndPullCamera(1.0f);
}

void TutorialEvent::ShowAndPullCamera(float seconds) {
    _shown = true;
    gameObject()->SetActive(true);
    // Showing again replaces the earlier delay, so one pull is pending at most.
    _delayedCall.Kill();
    // The step may be gone or hidden when the delay ends, so the callback holds a Ref and checks
    // both before moving the camera.
    Ref<TutorialEvent> self = this;
    _delayedCall = Tweens::DelayedCall(
        seconds,
        [self] {
            TutorialEvent* step = self.Get();
            if (!step || !step->_shown) return;
            if (GameManager* game = GameManager::Instance())
                game->MoveCameraToShow(step->transform().Position());
            step->OnCameraPulled();
        },
        true);
    _delayedCall.SetTarget(this);
}

void TutorialEvent::Hide() {
    _shown = false;
    gameObject()->SetActive(false);
}

}  // namespace fl
