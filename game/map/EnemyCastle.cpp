/*
 * Waits for the level's completion event while enabled, then swaps the castle's two looks and
 * schedules the celebration effect. Registering and unregistering are paired with enabling and
 * disabling.
 */
#include "game/map/EnemyCastle.h"

#include "engine/events/EventBus.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/tween/Tweens.h"
#include "game/core/events/InGameEvents.h"

namespace fl {

void EnemyCastle::Configure(EffectPlayer* onLevelCompleteFeedback, GameObject* enemyLook,
                            GameObject* playerLook) {
    _onLevelCompleteFeedback = onLevelCompleteFeedback;
    _enemyMeshRenderer = enemyLook;
    _playerMeshRenderer = playerLook;
    // On an active castle Awake may have run before the effect was assigned, so it is initialized
    // here; otherwise that is left to Awake.
    if (onLevelCompleteFeedback && IsActiveAndEnabled()) onLevelCompleteFeedback->Initialize(gameObject());
}

void EnemyCastle::Awake() {
    if (EffectPlayer* feedback = _onLevelCompleteFeedback.Get()) feedback->Initialize(gameObject());
}

void EnemyCastle::OnEnable() {
    EventBus::Global().Register(InGameEvents::LevelCompleted, this, &EnemyCastle::OnLevelCompleted);
}

void EnemyCastle::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::LevelCompleted, this, &EnemyCastle::OnLevelCompleted);
}

void EnemyCastle::OnLevelCompleted() {
    GameObject* enemy = _enemyMeshRenderer.Get();
    GameObject* player = _playerMeshRenderer.Get();
    // The swap needs both looks, so a castle with only one keeps what it shows.
    if (enemy && player) {
        enemy->SetActive(false);
        player->SetActive(true);
    }
    Ref<EffectPlayer> feedback = _onLevelCompleteFeedback;
    // Real time: the celebration keeps its beat even when the game is slowed or paused for the banner.
    Tweens::DelayedCall(
        FeedbackDelay,
        [feedback] {
            if (feedback) feedback->Play();
        },
        true)
        .SetTarget(gameObject());
}

}  // namespace fl
