#include "engine/nav/AvoidanceController.h"

#include <cmath>

#include "engine/nav/NavAgent.h"

namespace fl {

void AvoidanceController::SetRadius(float radius) {
    if (std::isfinite(radius) && radius > 0.0f) radius_ = radius;
}

glm::vec3 AvoidanceController::Velocity() const {
    const NavAgent* agent = GetComponent<NavAgent>();
    return agent ? agent->Velocity() : glm::vec3(0.0f);
}

void AvoidanceController::OnEnable() {
    // An agent added before this controller has to learn of it.
    if (NavAgent* agent = GetComponent<NavAgent>()) agent->avoidance_ = this;
}

}  // namespace fl
