#pragma once
#include "engine/core/Component.h"

namespace fl {

// A persistent component in the main scene that runs the coalesced save routine, so the wait survives
// level scene changes. When it goes away (the game quits) it writes a save that is still waiting.
class SaveRoutineRunner : public Component {
  public:
    // The live runner, created on a persistent object on first use.
    static SaveRoutineRunner& Get();

  protected:
    void OnDisable() override;
};

}  // namespace fl
