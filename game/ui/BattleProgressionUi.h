#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// Progress through the level's stages: a bar with a divider between each two stages.
// Listens to LevelInitialized.
class BattleProgressionUi : public UIViewWrapper {
  public:
    void Configure(Slider* slider, std::vector<Ref<RectTransform>> stages) {
        _slider = slider;
        _stages = std::move(stages);
    }
    void ShowView(bool force = false) override;
    void UpdateStages();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    Ref<Slider> _slider;
    std::vector<Ref<RectTransform>> _stages;
};

}  // namespace fl
