#pragma once
#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

// Hands idle workers to the nearest resource hub that has free objects to work.
class WorkerTactic : public AutoPlayTactic {
  public:
    bool Act(AutoPlayer& player) override;
};

}  // namespace fl
