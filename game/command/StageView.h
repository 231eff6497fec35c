#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "game/command/CameraFraming.h"

namespace fl {

class Camera;
class RegionMap;

// What the camera must show of the stage being played, and where on the screen it may show it.
class StageView {
  public:
    // Each live enemy of the current stage with the tag and bar over it, and each spot of the player's.
    static std::vector<glm::vec3> Points(const RegionMap& map);
    // The band between the HUD's panels along the top and the bottom edge (and the tutorial's hint
    // while it shows), as laid out now, a little inside their edges.
    static CameraFraming::Area FreeArea(const Camera& camera);
};

}  // namespace fl
