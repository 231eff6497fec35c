#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The pause menu over a level in play: Resume, Restart level (which asks first), Settings and the
// campaign map. The world stands still while it is open (GameManager's modal rule).
// Raises and listens to no events.
class PauseMenuUi : public UIViewWrapper {
  public:
    // `choices` holds the four buttons; `question` the "Restart level?" row that takes their place.
    void Configure(GameObject* choices, GameObject* question);
    void ShowView(bool force = false) override;

    void Resume();
    void AskRestart();
    void ConfirmRestart();
    void CancelRestart();
    void OpenSettings();
    void OpenMap();
    bool Asking() const;

  private:
    Ref<GameObject> _choices;
    Ref<GameObject> _question;
};

}  // namespace fl
