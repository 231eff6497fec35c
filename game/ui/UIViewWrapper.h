#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIView.h"

namespace fl {

// Base of every HUD view: shows and hides the framework view on the same object, guarded by its own
// flag so a double show or double hide does nothing.
class UIViewWrapper : public Component {
  public:
    virtual void ShowView(bool force = false);
    virtual void HideView(bool force = false);
    virtual bool CanShow() const { return true; }
    bool IsShown() const { return _shown; }

    UIView* GetUIView();

  protected:
    void Awake() final { OnAwake(); }
    virtual void OnAwake() { GetUIView(); }

  private:
    Ref<UIView> _uiView;
    bool _shown = false;
};

}  // namespace fl
