#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class MeshRenderer;

// Hides a model's minor parts (boots, belt, hands, a brim) while the model is under Pixels() tall on the
// main camera's screen and shows them again once it is a tenth over that. A crowd seen from afar then
// draws far fewer triangles and looks the same: those parts are a pixel or two there. Costs one distance a
// frame; the renderers change only when the size crosses the line. Without a main camera nothing changes.
class DetailSwitch : public Component {
  public:
    void SetHeight(float height) { height_ = height; }
    void SetPixels(float pixels) { pixels_ = pixels; }
    float Pixels() const { return pixels_; }
    void AddMinor(MeshRenderer* renderer);
    bool ShowingMinor() const { return showing_; }

  protected:
    void LateUpdate() override;

  private:
    std::vector<Ref<MeshRenderer>> minor_;
    float height_ = 1.3f;
    float pixels_ = 60.0f;
    bool showing_ = true;
};

}  // namespace fl
