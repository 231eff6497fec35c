#pragma once
#include "engine/core/Component.h"

namespace fl {

// Lifts the look of a resource piece up and down while it lies on the map, so that a drop catches the
// eye against the ground. Runs only while the piece is out of its pool. Raises and listens to no events.
class PickupBob : public Component {
  public:
    float Height = 0.12f;  // top of the bob over the rest height
    float Period = 0.9f;   // seconds per bob

  protected:
    void Awake() override;
    void Update() override;

  private:
    float _restY = 0.0f;
};

}  // namespace fl
