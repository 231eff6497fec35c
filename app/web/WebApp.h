#pragma once
#include "app/App.h"

namespace fl {

// The browser's front end. The page (web/page) mounts the data folder from IndexedDB, takes the game's
// Web Lock and starts the program; Run then opens the game in the page's canvas and hands the frames to
// the browser's frame loop, returning at once. The page calls in through the exports below (see
// web/page/frontline.js): the page hidden or shown, the safe-area insets, and the run's report and
// probe for tests.
class WebApp {
  public:
    static int Run(const App::Options& options);
};

}  // namespace fl
