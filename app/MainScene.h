#pragma once

namespace fl {

// Fills the persistent main scene with the objects every run needs.
class MainScene {
  public:
    static void Build();
};

}  // namespace fl
