#pragma once
#include <glm/glm.hpp>

#include "engine/fx/TransformTweenStep.h"

namespace fl {

// A punch of the target's local position, rotation (degrees) or scale that springs back to where it
// began; the punch vector grows with the intensity.
class PunchStep : public TransformTweenStep {
  public:
    PunchStep(TransformPart part, const glm::vec3& punch, float duration, int vibrato = 10,
              float elasticity = 1.0f)
        : TransformTweenStep(part),
          punch_(punch),
          duration_(duration),
          vibrato_(vibrato),
          elasticity_(elasticity) {}

  protected:
    TweenHandle Start(Transform& t, float intensity) override;

  private:
    glm::vec3 punch_;
    float duration_;
    int vibrato_;
    float elasticity_;
};

}  // namespace fl
