#pragma once
#include <functional>

namespace fl {

// The showcase behind `frontline --demo` and the fixture of the render test and benchmark: ground of
// both sides, the camera and sun, units of every kind walking and fighting, a tower, buildings, trees,
// the castle, pick-ups, a command arrow, the front line and sparks; with a render system present, labels
// over the units and a HUD strip drawn as an overlay.
class DemoScene {
  public:
    // `extraUnits` adds that many more walking units spread over the field (the benchmark uses it).
    // The walkers the showcase always has; `extraUnits` more are scattered over both halves.
    static constexpr int kOwnUnits = 8;
    static void Build(int extraUnits = 0);

    // The HUD hook: when set, Build calls it (after the units exist) instead of drawing its own
    // placeholder HUD strip and unit plates, so the app can put the UI's HUD and labels over the demo.
    using HudHook = std::function<void()>;
    static void SetHudHook(HudHook hook);
};

}  // namespace fl
