#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class EffectPlayer;

// The castle of the last stage: when the level is won it trades its enemy look for the player's and,
// a quarter of a second of real time later, plays its celebration.
// Listens to LevelCompleted.
class EnemyCastle : public Component {
  public:
    static constexpr float FeedbackDelay = 0.25f;

    // Any of them may be missing; the player look should start hidden.
    void Configure(EffectPlayer* onLevelCompleteFeedback, GameObject* enemyLook, GameObject* playerLook);

    void OnLevelCompleted();

    GameObject* EnemyLook() const { return _enemyMeshRenderer.Get(); }
    GameObject* PlayerLook() const { return _playerMeshRenderer.Get(); }
    EffectPlayer* Feedback() const { return _onLevelCompleteFeedback.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<EffectPlayer> _onLevelCompleteFeedback;
    Ref<GameObject> _enemyMeshRenderer;
    Ref<GameObject> _playerMeshRenderer;
};

}  // namespace fl
