#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "support/TempFolder.h"

namespace fl {
class Resource;
}

namespace fl::test {

// A headless engine with tweens and physics, a save in a temporary folder and template values with
// plain curves: pieces fly 0.5 s, straight out, up towards YMax and back to the height they left from.
class EconomyRig {
  public:
    static constexpr float ThrowTime = 0.5f;
    static constexpr float YMax = 1.5f;

    EconomyRig();
    ~EconomyRig();
    EconomyRig(const EconomyRig&) = delete;
    EconomyRig& operator=(const EconomyRig&) = delete;

    Engine& GetEngine() { return engine_; }
    // Steps frames of `dt` real seconds until `seconds` have passed.
    void Step(float seconds, float dt = 1.0f / 60.0f);
    // Every active pick-up in the scenes of the given kind (any kind for 0).
    static std::vector<Resource*> ActivePieces(int resourceId = 0);

  private:
    TempFolder folder_;
    Engine engine_;
};

}  // namespace fl::test
