#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenBase.h"

namespace fl {

// Fast takes the short way to the end rotation; FastBeyond360 turns through the whole angle asked for, past
// 360° if need be (relative: about the parent's axes, so (0, 360, 0) is one turn about the vertical).
enum class RotateMode { Fast, FastBeyond360 };

// A tween of a transform's rotation (world or local): to a rotation, or a punch or shake of Euler angles
// (degrees, about the object's own axes) that comes back to the start.
class RotationTween final : public TweenBase {
  public:
    static std::unique_ptr<RotationTween> To(GameObject& object, bool local, const glm::quat& end,
                                             float duration);
    static std::unique_ptr<RotationTween> ToEuler(GameObject& object, bool local, const glm::vec3& degrees,
                                                  float duration, RotateMode mode);
    static std::unique_ptr<RotationTween> Punch(GameObject& object, const glm::vec3& degrees, float duration,
                                                int vibrato, float elasticity);
    static std::unique_ptr<RotationTween> Shake(GameObject& object, const glm::vec3& strength, float duration,
                                                int vibrato, float randomness, bool fadeOut);

  protected:
    void Startup() override;
    void Render(int64_t loop, double position, bool callbacks) override;

  private:
    enum class Kind { Quaternion, Euler, Punch, Shake };
    RotationTween(GameObject& object, bool local, Kind kind, float duration);
    glm::quat Read() const;
    void Write(const glm::quat& q) const;

    Ref<GameObject> object_;
    bool local_;
    Kind kind_;
    glm::quat endRotation_{1, 0, 0, 0};
    glm::vec3 degrees_{0.0f};  // Euler end or change, punch, or shake strength
    int count_ = 1;
    float elasticity_ = 1.0f;
    float randomness_ = 90.0f;
    bool fadeOut_ = true;

    glm::quat start_{1, 0, 0, 0};
    glm::quat end_{1, 0, 0, 0};
    glm::vec3 startEuler_{0.0f};
    std::vector<glm::vec3> points_;
};

}  // namespace fl
