/*
 * Swaps two child objects, the choices and the restart question, and passes the player's picks to
 * GameManager. AskRestart and CancelRestart flip the pair in opposite directions; which one is up
 * is read from the question's active flag, not stored.
 */
#include "game/ui/PauseMenuUi.h"

#include "game/core/flow/GameManager.h"

namespace fl {

void PauseMenuUi::Configure(GameObject* choices, GameObject* question) {
    _choices = choices;
    _question = question;
    CancelRestart();
}

void PauseMenuUi::ShowView(bool force) {
    CancelRestart();  // it always opens on its choices
    UIViewWrapper::ShowView(force);
}

void PauseMenuUi::Resume() {
    GameManager::Instance()->HidePauseMenu();
}

void PauseMenuUi::AskRestart() {
    if (GameObject* c = _choices.Get()) c->SetActive(false);
    if (GameObject* q = _question.Get()) q->SetActive(true);
}

// Does not bring the choices back itself; the next ShowView does.
void PauseMenuUi::ConfirmRestart() {
    GameManager::Instance()->RestartLevel();
}

void PauseMenuUi::CancelRestart() {
    if (GameObject* q = _question.Get()) q->SetActive(false);
    if (GameObject* c = _choices.Get()) c->SetActive(true);
}

void PauseMenuUi::OpenSettings() {
    GameManager::Instance()->ShowSettings();
}

void PauseMenuUi::OpenMap() {
    GameManager::Instance()->ShowCampaignMap();
}

bool PauseMenuUi::Asking() const {
    const GameObject* q = _question.Get();
    return q && q->ActiveSelf();
}

}  // namespace fl
