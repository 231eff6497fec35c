#pragma once
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"

namespace fl::test {

// A flat square of ground with helpers to add walls and walkers; layers 8 (ground) and 9 (obstacles).
class NavTestScene {
  public:
    static constexpr int GroundLayer = 8;
    static constexpr int ObstacleLayer = 9;

    explicit NavTestScene(float groundSize = 20.0f, int maxAgents = 64);

    BoxCollider* Wall(const glm::vec3& center, const glm::vec3& size, float yawDegrees = 0.0f);
    NavAgent* Walker(const glm::vec3& position, bool avoiding = true, float radius = 0.4f,
                     const char* name = "walker");
    void Send(NavAgent* agent, const glm::vec3& destination);
    // Steps frames at 60 Hz until done() or the frame budget runs out; true when done() came true.
    template <class F>
    bool RunUntil(F done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Frame(1.0f / 60.0f);
        }
        return done();
    }
    Pathfinder& Nav() { return Pathfinder::Get(); }

    Engine engine;
};

}  // namespace fl::test
