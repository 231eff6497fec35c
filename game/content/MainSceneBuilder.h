#pragma once

namespace fl {

// Fills the persistent main scene: the managers, the camera rig and light, the HUD and the start-up
// component, which then loads the player's current level.
class MainSceneBuilder {
  public:
    struct Options {
        bool cheats = false;
    };
    static void Build(const Options& options);
};

}  // namespace fl
