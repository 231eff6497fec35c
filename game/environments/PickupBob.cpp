/*
 * Bobs an object on a sine wave above the local height it had when it woke.
 */
#include "game/environments/PickupBob.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"

namespace fl {

void PickupBob::Awake() {
    _restY = transform().LocalPosition().y;
}

void PickupBob::Update() {
    const float phase = Time::GameTime() * glm::two_pi<float>() / Period;
    glm::vec3 p = transform().LocalPosition();
    // At sine -1 the offset is 0, at +1 it is Height.
    p.y = _restY + Height * (0.5f + 0.5f * std::sin(phase));
    transform().SetLocalPosition(p);
}

}  // namespace fl
