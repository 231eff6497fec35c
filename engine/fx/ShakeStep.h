#pragma once
#include <glm/glm.hpp>

#include "engine/fx/TransformTweenStep.h"

namespace fl {

// A random shake of the target's local position, rotation (degrees) or scale that settles back where it
// began; the strength grows with the intensity.
class ShakeStep : public TransformTweenStep {
  public:
    ShakeStep(TransformPart part, const glm::vec3& strength, float duration, int vibrato = 10,
              float randomness = 90.0f, bool fadeOut = true)
        : TransformTweenStep(part),
          strength_(strength),
          duration_(duration),
          vibrato_(vibrato),
          randomness_(randomness),
          fadeOut_(fadeOut) {}

  protected:
    TweenHandle Start(Transform& t, float intensity) override;

  private:
    glm::vec3 strength_;
    float duration_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
};

}  // namespace fl
