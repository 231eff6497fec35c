#pragma once
#include "engine/core/Component.h"

namespace fl {

// What every singleton shares: whether the application is quitting (then no instance is handed out).
class SingletonBase : public Component {
  public:
    static bool Quitting();
    // Set when the application quits; tests clear it again.
    static void SetQuitting(bool quitting);
};

}  // namespace fl
