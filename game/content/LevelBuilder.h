#pragma once
#include <string>

#include "game/content/LevelData.h"

namespace fl {

class Scene;
class GameObject;

// Turns a level file into the objects of its scene, kind by kind in the order of the level object
// table, below a region map object that starts from what they set up.
class LevelBuilder {
  public:
    // The scene resolver: builds content/levels/<name>.json into `scene`; false (logged) when the file
    // cannot be read. Problems inside a readable file are logged and the level is built with defaults.
    static bool BuildScene(const std::string& name, Scene& scene);
    static GameObject* Build(const LevelData& level);
};

}  // namespace fl
