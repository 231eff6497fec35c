#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace fl {

// Destroys its object (a particle burst of an effect step) once the step is gone and no particle of
// the burst is left.
class BurstReaper : public Component {
  public:
    explicit BurstReaper(std::weak_ptr<bool> stepAlive) : stepAlive_(std::move(stepAlive)) {}

  protected:
    void LateUpdate() override;

  private:
    std::weak_ptr<bool> stepAlive_;
};

}  // namespace fl
