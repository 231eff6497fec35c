#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/EffectStep.h"
#include "engine/tween/TweenHandle.h"

namespace fl {

// Which part of a transform a punch or shake moves (always the local one).
enum class TransformPart { Position, Rotation, Scale };

// Base of the steps that jolt a transform with a tween and leave it where it was. A replay while the
// last jolt still runs starts again from the pose it had before, so quick hits never make it drift.
// The target is the player's owner unless set.
class TransformTweenStep : public EffectStep {
  public:
    explicit TransformTweenStep(TransformPart part) : part_(part) {}
    void SetTarget(GameObject* target) {
        target_ = target;
        targetSet_ = true;
    }
    GameObject* Target() const { return target_.Get(); }

    void Initialize(GameObject* owner) override;
    void Play(const EffectPlay& play) override;
    void Stop() override;

  protected:
    // Starts the tween on `t` at `intensity` (> 0).
    virtual TweenHandle Start(Transform& t, float intensity) = 0;
    TransformPart Part() const { return part_; }

  private:
    void Remember(const Transform& t);
    void Restore(Transform& t) const;

    TransformPart part_;
    Ref<GameObject> target_;
    bool targetSet_ = false;
    TweenHandle running_;
    glm::vec3 rest_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace fl
