#pragma once
#include "engine/core/Ref.h"
#include "engine/fx/EffectPlayer.h"
#include "game/environments/ResourceView.h"

namespace fl {

// A tree of a grove: it shakes at each strike, shrinks away when worked out and grows back.
class TreeView : public ResourceView {
  public:
    void SetStrikeEffect(EffectPlayer* effect) { _onStrikeEffect = effect; }

    void Initialize() override;
    void Show(bool force) override;
    void DestroyResource(bool force) override;
    void OnAnimationStrike(const glm::vec3& unitPosition) override;

  private:
    Ref<EffectPlayer> _onStrikeEffect;
};

}  // namespace fl
