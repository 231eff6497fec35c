#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class FrameStats;
class UiText;

// The live frame figures in a strip over everything, refreshed four times a second of real time.
// Raises and listens to no events.
class FrameStatsOverlay : public Component {
  public:
    // Builds the strip (hidden unless `shown`) on a canvas of its own, above the HUD.
    static FrameStatsOverlay* Create(std::shared_ptr<const FrameStats> stats, bool shown);

    bool Shown() const;
    void SetShown(bool shown);
    void Toggle() { SetShown(!Shown()); }

  protected:
    void Update() override;

  private:
    std::shared_ptr<const FrameStats> stats_;
    Ref<UiText> text_;
    Ref<GameObject> strip_;
    double nextRefresh_ = 0.0;
};

}  // namespace fl
