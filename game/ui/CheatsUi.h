#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The developer panel: resources, a clean save (after a confirmation), the next level, and hiding the
// HUD for captures.
class CheatsUi : public UIViewWrapper {
  public:
    void SetMainCanvas(CanvasGroup* group) { _mainCanvas = group; }
    // The tap area's own group: it fades with the HUD but keeps taking taps, the one way back.
    void SetTapArea(CanvasGroup* group) { _tapArea = group; }
    // The "Clear save" button and the question that replaces it until it is answered.
    void SetClearDataRows(GameObject* button, GameObject* confirmation) {
        _clearDataButton = button;
        _clearDataConfirmation = confirmation;
    }
    void ShowView(bool force = false) override;
    void OnTap();
    void OnAddResources();
    // Asks first: progress is gone for good once confirmed.
    void ClearData();
    void ConfirmClearData();
    void CancelClearData();
    void LoadNextLevel();

  protected:
    void OnAwake() override;

  private:
    void AskToClearData(bool ask);

    Ref<CanvasGroup> _mainCanvas;
    Ref<CanvasGroup> _tapArea;
    Ref<GameObject> _clearDataButton;
    Ref<GameObject> _clearDataConfirmation;
    int _counter = 0;
    bool _canShowView = false;
};

}  // namespace fl
