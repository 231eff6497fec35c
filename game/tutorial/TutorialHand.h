#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

// Turns the tutorial's pointing hand so that it reaches in from the side of the screen with more room:
// from the lower right while the fingertip is on the left part of the screen, from the lower left once
// it is on the right, so that the hand stays on screen. Raises and listens to no events.
class TutorialHand : public Component {
  public:
    // Starts reaching from the lower right.
    void Configure(GameObject* hand);
    bool ReachesFromLeft() const { return _fromLeft; }

  protected:
    void LateUpdate() override;

  private:
    void Turn(bool fromLeft);

    Ref<GameObject> _hand;
    bool _fromLeft = false;
};

}  // namespace fl
