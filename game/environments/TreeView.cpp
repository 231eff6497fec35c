/*
 * Adds tweens and a strike effect to the base view's state. Show and DestroyResource do nothing if
 * the tree is already in the wanted state; otherwise they scale the model and then let the base
 * class update the flags.
 */
#include "game/environments/TreeView.h"

#include "engine/fx/EffectPlayer.h"
#include "engine/tween/Tweens.h"

namespace fl {

void TreeView::Initialize() {
    ResourceView::Initialize();
    if (EffectPlayer* effect = _onStrikeEffect.Get()) effect->Initialize(gameObject());
}

void TreeView::Show(bool force) {
    if (_isShown) return;
    if (GameObject* model = _meshRenderer.Get()) {
        Transform& t = model->transform();
        // A forced change kills the running tween first, since it would otherwise go on
        // overwriting the scale set here.
        if (force) {
            Tweens::Kill(t);
            t.SetLocalScale(_initialScale);
        } else {
            Tweens::Scale(t, _initialScale, 0.5f).SetEase(Ease::OutBack);
        }
    }
    // Called last because it sets _isShown, which the guard at the top reads.
    ResourceView::Show(force);
}

void TreeView::DestroyResource(bool force) {
    if (!_isShown) return;
    if (GameObject* model = _meshRenderer.Get()) {
        Transform& t = model->transform();
        if (force) {
            Tweens::Kill(t);
            t.SetLocalScale(glm::vec3(0.0f));
        } else {
            Tweens::Scale(t, glm::vec3(0.0f), 0.3f);
        }
    }
    ResourceView::DestroyResource(force);
}

void TreeView::OnAnimationStrike(const glm::vec3& unitPosition) {
    if (GameObject* model = _meshRenderer.Get()) {
        Transform& t = model->transform();
        Tweens::Kill(t);  // a regrowth still running stops where it is
        Tweens::ShakeRotation(t, 0.3f, {10.0f, 0.0f, 10.0f}, 10, 90.0f, true);
    }
    // Plays at the unit's position, even when the model is gone.
    if (EffectPlayer* effect = _onStrikeEffect.Get()) effect->PlayAt(unitPosition, 1.0f);
}

}  // namespace fl
