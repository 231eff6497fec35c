#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/ResourceCost.h"

namespace fl {

class CoinsUi;
class MainStorageUi;

// Sends the icons of collected pieces to their HUD counters (CollectFlight), over a rectangle that
// covers the HUD. The counter holds the amount back while its icon flies and shows it as it lands; when
// no icon can fly the counter shows the stock at once.
// Listens to ResourceCollected.
class CollectFlights : public Component {
  public:
    static constexpr float kIconSize = 96.0f;  // canvas units

    void SetCounters(Ref<MainStorageUi> storage, Ref<CoinsUi> coins);
    // From the piece at `world` to the counter of what was collected. Nothing flies, and nothing is held
    // back, when the piece is behind the camera or there is no counter for it.
    void Launch(const ResourceCost& collected, const glm::vec3& world);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<MainStorageUi> storage_;
    Ref<CoinsUi> coins_;
};

}  // namespace fl
