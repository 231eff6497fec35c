#pragma once
#include <functional>
#include <glm/glm.hpp>

namespace fl {
class Engine;
class ScriptedTouchSource;
}  // namespace fl

namespace fl::test {

// A player's finger on world points, seen through the main camera.
class Fingers {
  public:
    static glm::vec2 Screen(const glm::vec3& world);
    // Pressed on `from`, slid to `to` over 20 frames, held there a moment (when `during` is asked),
    // lifted; 26 frames in all.
    static void Drag(Engine& engine, ScriptedTouchSource& script, const glm::vec3& from, const glm::vec3& to,
                     const std::function<void()>& during = nullptr);
    // The same between two points of the screen.
    static void DragOnScreen(Engine& engine, ScriptedTouchSource& script, glm::vec2 from, glm::vec2 to,
                             const std::function<void()>& during = nullptr);
};

}  // namespace fl::test
