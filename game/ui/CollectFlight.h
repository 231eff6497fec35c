#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class RectTransform;

// One collected piece's icon on its way from where it was tapped to its HUD counter: it rises a little,
// then speeds into the counter, shrinking; the counter takes in what it carries and pulses as it lands,
// and the icon is gone. An icon that goes before it lands (the HUD taken down or switched off) hands its
// amount over at once, so that no counter keeps anything back for an icon that will never arrive. Sits on
// a child of a full-screen rectangle anchored at that rectangle's lower left corner.
class CollectFlight : public Component {
  public:
    static constexpr float kDuration = 0.6f;

    // `from` is a screen point (pixels, origin lower left). `deliver` runs once: as the icon lands, or as it
    // goes without landing.
    void Launch(glm::vec2 from, Ref<RectTransform> counter, std::function<void()> deliver = {});
    // 0 at the tap, 1 on the counter.
    float Progress() const;
    // Where the icon is now, and where it is going, in screen pixels.
    glm::vec2 ScreenPosition() const { return position_; }
    glm::vec2 ScreenTarget() const;

  protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Land();
    void Deliver();

    glm::vec2 from_{0.0f};
    glm::vec2 position_{0.0f};
    Ref<RectTransform> counter_;
    std::function<void()> deliver_;
    float elapsed_ = 0.0f;
    bool landed_ = false;
};

}  // namespace fl
