#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace fl {

// Keeps a world-space label parallel to the screen: its forward axis is the main camera's. With
// `onlyY` it keeps its own tilt about X and Z and takes only the camera's turn about Y.
class RotateInCamera : public Component {
  public:
    bool OnlyY() const { return _onlyY; }
    void SetOnlyY(bool onlyY) { _onlyY = onlyY; }

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Face();

    bool _onlyY = false;
    Ref<Camera> _camera;
};

}  // namespace fl
