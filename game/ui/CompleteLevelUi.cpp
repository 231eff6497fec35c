/*
 * Brings in the banner of a won level: the label drops into place over a second, the button
 * follows after 1.5 seconds, and a tap on it loads the next scene.
 */
#include "game/ui/CompleteLevelUi.h"

#include "engine/tween/Tweens.h"
#include "game/core/flow/GameManager.h"

namespace fl {

void CompleteLevelUi::Configure(Button* nextLevelButton, RectTransform* levelCompleteLabel) {
    _nextLevelButton = nextLevelButton;
    _levelCompleteLabel = levelCompleteLabel;
    if (nextLevelButton) nextLevelButton->AddListener([this] { GoToNextLevel(); });
}

void CompleteLevelUi::ShowView(bool force) {
    // Taken before the base call, which shows the view: a repeated call must not restart the
    // entrance, because the resting place is read from wherever the label stands at that moment.
    const bool wasShown = IsShown();
    UIViewWrapper::ShowView(force);
    if (!wasShown) ShowLevelComplete();
}

void CompleteLevelUi::ShowLevelComplete() {
    if (RectTransform* label = _levelCompleteLabel.Get()) {
        const glm::vec2 p = label->AnchoredPosition();
        label->SetAnchoredPosition(p + glm::vec2(0, 500));
        Ref<RectTransform> ref = label;
        Tweens::To<glm::vec2>([ref] { return ref ? ref->AnchoredPosition() : glm::vec2(0.0f); },
                              [ref](glm::vec2 v) {
                                  if (ref) ref->SetAnchoredPosition(v);
                              },
                              p, 1.0f)
            .SetEase(Ease::OutBack)
            .SetTarget(label);
    }
    if (Button* button = _nextLevelButton.Get()) {
        button->gameObject()->SetActive(false);
        Ref<Button> ref = button;
        Tweens::DelayedCall(
            1.5f,
            [ref] {
                if (ref) ref->gameObject()->SetActive(true);
            },
            true)
            .SetTarget(this);
    }
}

void CompleteLevelUi::GoToNextLevel() {
    // The win has already moved the current level on, so loading the current one opens the next.
    GameManager::Instance()->LoadCurrentLevelScene();
}

}  // namespace fl
