#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace fl {

class RectTransform;

// The battle marker's endless 2 s cycle while its object is active: a fading rotation shake with a
// little hop of the anchored position, then a second's rest. Re-enabling starts the cycle over.
class BattleLabelAnimationUi : public Component {
  public:
    // The hop's height in the marker's canvas units.
    void SetJumpPower(float power) { _jumpPower = power; }
    float JumpPower() const { return _jumpPower; }
    const Sequence& CurrentSequence() const { return _seq; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Stops the cycle and puts the marker back where the cycle found it, so a cut-off shake never
    // leaves it tilted for the next one.
    void Stop();

    Sequence _seq;
    Ref<RectTransform> _rectTransform;
    float _jumpPower = 0.1f;
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 _restPosition{0.0f};
};

}  // namespace fl
