#pragma once
#include "engine/core/Component.h"

namespace fl {

// What every singleton shares: whether the application is quitting (then no instance is handed out).
class SingletonBase : public Component {
  public:
    // Inline: every Instance() call reads it.
    static bool Quitting() { return s_quitting; }
    // Set when the application quits; tests clear it again.
    static void SetQuitting(bool quitting);

  private:
    inline static bool s_quitting = false;
};

}  // namespace fl
