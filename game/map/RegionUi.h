#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiText.h"

namespace fl {

class Region;

// The price label floating over a closed region; its button buys the region. Without the resources
// nothing is spent: the label shakes and the missing resources turn red for a moment.
// Raises OnRegionUnlocked.
class RegionUi : public Component {
  public:
    void Configure(UiText* neededResourcesText) { _neededResourcesText = neededResourcesText; }

    static constexpr float kMissingShownSeconds = 2.0f;

    // The button's action: spends the price and opens the region, or says what is missing.
    void UnlockRegion();
    void RefreshText(bool markMissing = false);
    // One line per price entry, "5 Wood"; a missing one in red when asked.
    static std::string PriceText(const Region& region, bool markMissing);
    fl::Region* Region() const { return _region.Get(); }
    std::string Text() const;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Ref<UiText> _neededResourcesText;
    Ref<fl::Region> _region;
    TweenHandle _restoreText;
};

}  // namespace fl
