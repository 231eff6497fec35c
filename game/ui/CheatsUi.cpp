#include "game/ui/CheatsUi.h"

#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"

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
    if (CanvasGroup* group = _mainCanvas.Get()) group->SetAlpha(group->Alpha() > 0.99f ? 0.0f : 1.0f);
}

void CheatsUi::OnAddResources() {
    for (int id = 1; id <= 4; ++id)
        PlayerData::Instance().AddResource(id, 50);
}

void CheatsUi::ClearData() {
    GameManager::Instance()->ClearSaves();
}

void CheatsUi::LoadNextLevel() {
    GameManager* game = GameManager::Instance();
    game->OnLevelCompleted();
    game->LoadCurrentLevelScene();
}

}  // namespace fl
