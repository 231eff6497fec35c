#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace fl {

class Animator;

// Offset of one animated part from its rest pose: added to the rest position, applied after the rest
// rotation, multiplied into the rest scale.
struct PartPose {
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// One offset per part of the controller, in the controller's part order.
using Pose = std::vector<PartPose>;

struct AnimationEvent {
    float time = 0;    // seconds from the clip's start, within [0, length]
    std::string name;  // what receivers are told (AnimationEventReceiver::OnAnimationEvent)
};

// A procedural clip: `sample` writes the pose at `phase` (0 at the start, 1 at the end) and may read the
// animator's parameters. Events fire once each time playback passes their time.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<AnimationEvent> events;
    std::function<void(float phase, const Animator& animator, Pose& pose)> sample;
};

}  // namespace fl
