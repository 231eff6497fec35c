#pragma once

namespace fl {

// The UI over the demo scene: a HUD strip with the four resources along the top and a level label
// floating over every unit, built with the UI module (installed here if the scene has none yet).
class DemoHud {
  public:
    // The demo scene with this UI over it (what `frontline --demo` shows).
    static void BuildDemo();
    static void Build();
};

}  // namespace fl
