/*
 * Projects world points through the main camera and plays a one-finger drag by queuing the whole
 * gesture before running the frames that consume it.
 */
#include "support/Fingers.h"

#include "engine/core/Core.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/render/Camera.h"

namespace fl::test {

glm::vec2 Fingers::Screen(const glm::vec3& world) {
    const glm::vec3 s = Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void Fingers::Drag(Engine& engine, ScriptedTouchSource& script, const glm::vec3& from, const glm::vec3& to,
                   const std::function<void()>& during) {
    // Both ends are projected before any frame runs, so a camera moving mid-drag does not bend the
    // path.
    DragOnScreen(engine, script, Screen(from), Screen(to), during);
}

void Fingers::DragOnScreen(Engine& engine, ScriptedTouchSource& script, glm::vec2 a, glm::vec2 b,
                           const std::function<void()>& during) {
    // Counting from f, the finger lands at f + 1, moves at f + 2 to f + 21 and lifts at f + 23,
    // within the 26 frames run below.
    const uint64_t f = Time::FrameCount();
    script.Down(f + 1, 0, a);
    for (int i = 1; i <= 20; ++i)
        script.Move(f + 1 + static_cast<uint64_t>(i), 0, a + (b - a) * (static_cast<float>(i) / 20.0f));
    script.Up(f + 23, 0, b);
    engine.RunFrames(20, 1.0f / 60.0f);
    if (during) during();
    engine.RunFrames(6, 1.0f / 60.0f);
}

}  // namespace fl::test
