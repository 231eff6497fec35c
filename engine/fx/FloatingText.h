#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class Canvas;
class FloatingTextSpawner;
class UiText;

// One floating text in flight: it moves `distance` along its direction over its lifetime, easing out,
// holds its colour for the first half and fades out over the second, then goes back to its spawner.
// It drives the world-space label below it (text, colour with alpha, scale).
class FloatingText : public Component {
  public:
    struct Motion {
        glm::vec3 start{0.0f};
        glm::vec3 direction{0.0f, 1.0f, 0.0f};
        float distance = 1.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        glm::vec4 color{1.0f};
    };
    void Begin(std::string text, const Motion& motion, FloatingTextSpawner* spawner);

    const std::string& Text() const { return text_; }
    glm::vec4 Color() const;
    float Size() const { return motion_.size; }
    float Age() const { return age_; }
    float Lifetime() const { return motion_.lifetime; }

  protected:
    void Update() override;

  private:
    void Place();
    void Show();

    std::string text_;
    Motion motion_;
    float age_ = 0.0f;
    Ref<FloatingTextSpawner> spawner_;
    Ref<UiText> label_;
    Ref<Canvas> canvas_;
};

}  // namespace fl
