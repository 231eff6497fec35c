#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fl {

// Local avoidance of the NavAgent on the same object. While enabled the agent steers round other
// agents and keeps its distance; disabled, it walks its path ignoring them. A locked agent holds its
// place, and the others steer round it.
class AvoidanceController : public Component {
  public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    // The agent's current velocity (zero without an agent).
    glm::vec3 Velocity() const;

  protected:
    void OnEnable() override;

  private:
    float radius_ = 0.5f;
    bool locked_ = false;
};

}  // namespace fl
