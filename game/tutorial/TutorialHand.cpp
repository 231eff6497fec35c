#include "game/tutorial/TutorialHand.h"

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

#include "engine/render/Camera.h"

namespace fl {

namespace {

// Where the hand's forearm points from the fingertip, in the finger's frame: up, towards the camera and
// to one side.
glm::quat Reach(bool fromLeft) {
    return glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f),
                         glm::normalize(glm::vec3(fromLeft ? -0.45f : 0.45f, 0.45f, -0.75f)));
}

}  // namespace

void TutorialHand::Configure(GameObject* hand) {
    _hand = hand;
    Turn(false);
}

void TutorialHand::LateUpdate() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const glm::vec3 s = camera->WorldToScreenPoint(transform().Position());
    const float x = s.x / static_cast<float>(std::max(camera->PixelSize().x, 1));
    // A band in the middle where the hand keeps its side, so it does not flap while the camera moves.
    if (!_fromLeft && x > 0.6f) Turn(true);
    if (_fromLeft && x < 0.4f) Turn(false);
}

void TutorialHand::Turn(bool fromLeft) {
    _fromLeft = fromLeft;
    if (GameObject* hand = _hand.Get()) hand->transform().SetLocalRotation(Reach(fromLeft));
}

}  // namespace fl
