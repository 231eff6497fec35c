#pragma once

namespace fl {

// The UI over the demo scene: a HUD strip with the four resources along the top and a level label
// floating over every unit, built with the UI module (installed here if the scene has none yet).
class DemoHud {
  public:
    // The demo scene with this UI over it (what `frontline --demo` shows).
    // The showcase with `units` walkers in all (never fewer than its own eight).
    static void BuildDemo(int units = 8);
    static void Build();
};

}  // namespace fl
