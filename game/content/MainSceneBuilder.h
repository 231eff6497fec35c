#pragma once

namespace fl {

class GameObject;

// Fills the persistent main scene: the managers, the camera rig and light, the HUD and the start-up
// component, which then loads the player's current level.
class MainSceneBuilder {
  public:
    struct Options {
        bool cheats = false;
        // A first start asks for the terms before it plays (a game played by a person, not a script).
        bool askForTerms = false;
    };
    static void Build(const Options& options);

    // The parts a level is played with, for the game and for headless rigs that build a map of their
    // own: the navmesh's layers (a crowd of `maxAgents`), and on `managers` the layer, resource, UI,
    // gameplay and fight managers with their templates. The balance manager is not among them: Build
    // adds the one with the shipped tables, and rigs bring tables of their own.
    static void SetUpNavigation(int maxAgents = 1024);
    static void AddPlayManagers(GameObject* managers);
};

}  // namespace fl
