#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace fl {

// Turns an object about the vertical axis so that it faces away from the main camera, every frame.
class RotateToCamera : public Component {
  protected:
    void Start() override;
    void Update() override;

  private:
    Ref<Camera> _camera;
};

}  // namespace fl
