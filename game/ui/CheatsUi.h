#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The developer panel: resources, a clean save, the next level, and hiding the HUD for captures.
class CheatsUi : public UIViewWrapper {
  public:
    void SetMainCanvas(CanvasGroup* group) { _mainCanvas = group; }
    void ShowView(bool force = false) override;
    void OnTap();
    void OnAddResources();
    void ClearData();
    void LoadNextLevel();

  protected:
    void OnAwake() override;

  private:
    Ref<CanvasGroup> _mainCanvas;
    int _counter = 0;
    bool _canShowView = false;
};

}  // namespace fl
