#pragma once

namespace fl {

class CheatsUi;

// Builds the HUD of the main scene for a portrait phone and hands its views to the UIManager: the
// resource strip, coins, stage progress, level-complete banner, loading view, settings button and view,
// and (when asked for) the cheats panel.
class HudBuilder {
  public:
    struct Options {
        bool cheats = false;
    };
    static void Build(const Options& options);
};

}  // namespace fl
