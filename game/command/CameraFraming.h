#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace fl {

class Camera;

// Where the camera stands to show a set of world points inside one part of the screen, its rotation
// kept: it slides over the ground to centre them in that part and backs away along its view only as far
// as they need. Points that already fit from `start` leave it there.
class CameraFraming {
  public:
    // In viewport fractions, (0, 0) at the bottom left.
    struct Area {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
    };

    static glm::vec3 Frame(Camera& camera, glm::vec3 start, const std::vector<glm::vec3>& points, Area area,
                           float groundY = 0.0f);
    // Every point in front of the camera and inside `area`, seen from where the camera stands.
    static bool Fits(const Camera& camera, const std::vector<glm::vec3>& points, Area area);
};

}  // namespace fl
