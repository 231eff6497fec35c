#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/AnimationEventReceiver.h"

namespace fl {

// Demo behaviour for a unit model: walks between two points and, at each end, acts for a while
// (fighters attack, workers work), driving the model's animator the way the game's units do. An attack's
// hit event throws sparks from a ParticleBurst on the same object, if there is one.
class DemoUnit : public Component, public AnimationEventReceiver {
  public:
    enum class Action { Attack, Work };
    void Setup(glm::vec3 from, glm::vec3 to, float speed, Action action, float phase);

    void OnAnimationEvent(const std::string& name) override;
    int Hits() const { return hits_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    glm::vec3 from_{0.0f};
    glm::vec3 to_{0.0f, 0.0f, 1.0f};
    float speed_ = 1.5f;
    Action action_ = Action::Attack;
    float actTimer_ = 0;
    float nextAttack_ = 0;
    bool towardsTo_ = true;
    int hits_ = 0;
};

}  // namespace fl
