#pragma once
#include <glm/glm.hpp>
#include <string>

namespace fl {

// One entry of the levels list.
struct LevelInfo {
    std::string LevelName;  // reported to analytics
    int LevelId = 0;        // the designer's own identifier; the game logic does not read it
    std::string SceneName;  // level scene to load (content/levels/<SceneName>.json)
    glm::vec2 CameraXBoundaries{-10.0f, 10.0f};
    glm::vec2 CameraZBoundaries{-10.0f, 10.0f};
    bool ExcludeFromRandomRoute = false;
};

}  // namespace fl
