/*
 * Fills the win banner from the last outcome and plays its entrance. ShowView writes the texts,
 * shows the view, then drops the label in and holds the buttons back, the last two only if the
 * view was hidden before. Both Configure methods come before the first showing; a part left null
 * is skipped.
 */
#include "game/ui/CompleteLevelUi.h"

#include "engine/tween/Tweens.h"
#include "game/core/flow/GameManager.h"
#include "game/ui/CampaignMapUi.h"

namespace fl {

void CompleteLevelUi::Configure(Button* nextLevelButton, RectTransform* levelCompleteLabel) {
    _nextLevelButton = nextLevelButton;
    _levelCompleteLabel = levelCompleteLabel;
    if (nextLevelButton) nextLevelButton->AddListener([this] { GoToNextLevel(); });
}

void CompleteLevelUi::ConfigureStars(UiText* stars, std::vector<Ref<UiText>> rules, UiText* note,
                                     Button* mapButton) {
    _stars = stars;
    _rules = std::move(rules);
    _note = note;
    _mapButton = mapButton;
    if (mapButton) mapButton->AddListener([this] { OpenMap(); });
}

void CompleteLevelUi::ShowView(bool force) {
    // Read before the base call, which can change it. A repeated call refreshes the texts but must
    // not replay the entrance, which would take a still moving label's position as its resting
    // place.
    const bool wasShown = IsShown();
    ShowStars();
    UIViewWrapper::ShowView(force);
    if (!wasShown) ShowLevelComplete();
}

void CompleteLevelUi::ShowStars() {
    const CampaignProgress::Outcome& o = GameManager::Instance()->LastOutcome();
    if (UiText* stars = _stars.Get()) stars->SetText(CampaignMapUi::StarsText(o.stars));
    // In the order of RuleText's indexes; any star at all meets the first rule.
    const bool met[3] = {o.stars > 0, o.fewLosses, o.fast};
    for (size_t i = 0; i < _rules.size() && i < 3; ++i)
        if (UiText* rule = _rules[i].Get())
            rule->SetText(std::string(met[i] ? "\xE2\x98\x85 " : "\xE2\x98\x86 ") +
                          CampaignProgress::RuleText(static_cast<int>(i), o));
    if (UiText* note = _note.Get()) {
        // Starts empty, so a win that is no replay clears the line an earlier replay left.
        std::string text;
        if (o.replay)
            text = o.bonusCoins > 0
                       ? "Replay: +" + std::to_string(o.bonusCoins) + " coins for the stars raised"
                       : "Replay: coins picked up are not kept";
        note->SetText(text);
    }
}

void CompleteLevelUi::OpenMap() {
    GameManager::Instance()->ShowCampaignMap();
}

void CompleteLevelUi::ShowLevelComplete() {
    if (RectTransform* label = _levelCompleteLabel.Get()) {
        // The label ends where it stands now: resting at y = 240, it starts at 740 and drops back
        // within a second, overshooting a little before it settles.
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
    // Neither button can be tapped for the first 1.5 seconds. The delayed call holds a Ref, so a
    // button destroyed in the meantime is passed over.
    for (Button* button : {_nextLevelButton.Get(), _mapButton.Get()}) {
        if (!button) continue;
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

// The level to play is already chosen after a win, so this loads the current one without advancing
// it.
void CompleteLevelUi::GoToNextLevel() {
    GameManager::Instance()->LoadCurrentLevelScene();
}

}  // namespace fl
