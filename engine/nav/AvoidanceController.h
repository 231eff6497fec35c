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
    // The room the agent keeps round itself, metres; capped at NavSettings::maxAgentRadius.
    // [Limit: > 0; zero, negative and values that are not finite are ignored]
    void SetRadius(float radius);
    bool Locked() const { return locked_; }
    // Locked: holds its place (speed 0) while the others steer round it; takes effect while enabled.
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
