#include "game/ui/CheatsUi.h"

#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"

namespace fl {

void CheatsUi::OnAwake() {
    UIViewWrapper::OnAwake();
    _canShowView = gameObject()->ActiveSelf();
}

void CheatsUi::ShowView(bool force) {
    if (_canShowView) UIViewWrapper::ShowView(force);
}

void CheatsUi::OnTap() {
    if (++_counter <= 2) return;
    _counter = 0;
    CanvasGroup* group = _mainCanvas.Get();
    if (!group) return;
    const bool show = group->Alpha() <= 0.99f;
    group->SetAlpha(show ? 1.0f : 0.0f);
    // What cannot be seen takes no touch: the map gets the taps that land on the hidden panels.
    group->SetBlocksTouches(show);
    if (CanvasGroup* tapArea = _tapArea.Get()) tapArea->SetAlpha(show ? 1.0f : 0.0f);
}

void CheatsUi::OnAddResources() {
    for (int id = 1; id <= 4; ++id)
        PlayerData::Instance().AddResource(id, 50);
}

void CheatsUi::ClearData() {
    // Without a question to ask (a panel built without one) nothing is wiped on a single tap.
    if (_clearDataConfirmation) AskToClearData(true);
}

void CheatsUi::ConfirmClearData() {
    AskToClearData(false);
    GameManager::Instance()->ClearSaves();
}

void CheatsUi::CancelClearData() {
    AskToClearData(false);
}

void CheatsUi::AskToClearData(bool ask) {
    if (GameObject* question = _clearDataConfirmation.Get()) question->SetActive(ask);
    if (GameObject* button = _clearDataButton.Get()) button->SetActive(!ask);
}

void CheatsUi::LoadNextLevel() {
    GameManager* game = GameManager::Instance();
    // A level is won once: after a real win the next level is already chosen.
    if (!game->CurrentLevelWon()) game->OnLevelCompleted();
    game->LoadCurrentLevelScene();
}

}  // namespace fl
