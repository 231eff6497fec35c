#pragma once
#include "app/App.h"

namespace fl {

// The windowed game: opens the window, adds the window and render systems, builds the main scene (or
// the demo) and runs the frame loop at the target frame rate until the window closes or --frames ends.
class WindowApp {
  public:
    static int Run(const App::Options& options);
};

}  // namespace fl
