#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

// Keeps a resource piece easy to see wherever its throw left it tumbled: its halo lies flat on the
// ground under it, and its model floats upright over the halo, bobbing so that a drop catches the eye.
// On the piece's root; runs only while the piece is out of its pool. Raises and listens to no events.
class PickupLook : public Component {
  public:
    float Height = 0.12f;  // top of the bob over the rest height
    float Period = 0.9f;   // seconds per bob

    void Configure(GameObject* look, GameObject* halo, float restHeight);

  protected:
    void LateUpdate() override;

  private:
    Ref<GameObject> _look;
    Ref<GameObject> _halo;
    float _restHeight = 0.0f;
};

}  // namespace fl
