#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class CoinsUi;
class MainStorageUi;

// Sends the icons of collected pieces to their HUD counters (CollectFlight), over a rectangle that
// covers the HUD.
// Listens to ResourceCollected.
class CollectFlights : public Component {
  public:
    static constexpr float kIconSize = 96.0f;  // canvas units

    void SetCounters(Ref<MainStorageUi> storage, Ref<CoinsUi> coins);
    // From the piece at `world` to the counter of `resourceId`. Nothing flies when the piece is behind the
    // camera or there is no counter for it.
    void Launch(int resourceId, const glm::vec3& world);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<MainStorageUi> storage_;
    Ref<CoinsUi> coins_;
};

}  // namespace fl
