#include "game/tutorial/LevelHint.h"

#include "engine/core/Time.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/TutorialTemplates.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialUi.h"

namespace fl {

void LevelHint::Configure(std::string text, glm::vec3 at) {
    _text = std::move(text);
    _at = at;
}

void LevelHint::Update() {
    if (_state == State::Showing) {
        if (Time::GameTimePrecise() - _shownAt >= ShowSeconds) Dismiss();
        return;
    }
    if (_state != State::Waiting) return;
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!gameplay || !game || !gameplay->LevelInitialized() || !gameplay->OpeningFlightDone() ||
        gameplay->CurrentLevelCompleted() || game->OpenModalScreen() || Time::Paused())
        return;
    const int index = game->PlayedLevelIndex();
    if (PlayerData::Instance().Campaign.HintSeen(index)) {
        _state = State::Done;
        return;
    }
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->CurrentTutorialEvent()) return;  // a tutorial step has the box: after it
    Show(index);
}

void LevelHint::Show(int levelIndex) {
    TutorialManager* tutorial = TutorialManager::Instance();
    TutorialUi* view = tutorial ? tutorial->View() : nullptr;
    if (!view) {
        _state = State::Done;
        return;
    }
    PlayerData& data = PlayerData::Instance();
    data.Campaign.SetHintSeen(levelIndex);
    data.Save();
    Ref<LevelHint> self = this;
    view->SetSkipAction([self] {
        if (LevelHint* hint = self.Get()) hint->Dismiss();
    });
    view->ShowHint(_text);
    _view = view;
    _tutorial = tutorial;
    // A ring and a tapping finger on the new thing; the camera stays the player's.
    _pointer = TutorialTemplates::MakePointer(gameObject(), _at);
    _shownAt = Time::GameTimePrecise();
    _state = State::Showing;
}

void LevelHint::Dismiss() {
    if (_state != State::Showing) return;
    _state = State::Done;
    // Kept from the showing: this may run while the scene is being torn down, past any lookup.
    if (GameObject* pointer = _pointer.Get()) GameObject::Destroy(pointer);
    if (TutorialUi* view = _view.Get()) {
        view->HideView();
        if (TutorialManager* tutorial = _tutorial.Get())
            tutorial->SetView(view);  // "Skip" is the tutorial's again
    }
}

void LevelHint::OnDisable() {
    Dismiss();
}

}  // namespace fl
