/*
 * Drives the bar from its owner's health events. While enabled it listens to OnHit, which shows
 * the bar, sets the fill and restarts the quiet timer, and to OnDeath, which hides it. Update
 * hides it once the timer runs out, and the shown flag keeps a repeated show or hide from starting
 * another fade.
 */
#include "game/units/HealthBarUi.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "game/units/Health.h"

namespace fl {

namespace {

constexpr float kShowTime = 0.4f;
constexpr float kHideTime = 0.1f;

}  // namespace

void HealthBarUi::Configure(CanvasGroup* mainCanvasGroup, UiImage* healthImage, float timeToHideBar) {
    _mainCanvasGroup = mainCanvasGroup;
    _healthImage = healthImage;
    _timeToHideBar = timeToHideBar;
}

void HealthBarUi::Awake() {
    _health = gameObject()->GetComponentInParent<Health>(true);
}

void HealthBarUi::OnEnable() {
    // A bar made before its owner's health finds it on its first activation instead.
    if (!_health) _health = gameObject()->GetComponentInParent<Health>(true);
    Health* health = _health.Get();
    if (!health) return;
    _hitSubscription = health->OnHit.Subscribe([this](int damage) { OnHit(damage); });
    _deathSubscription = health->OnDeath.Subscribe([this](Transform* owner) { OnDeath(owner); });
}

void HealthBarUi::OnDisable() {
    if (Health* health = _health.Get()) {
        // The callbacks hold a raw pointer to this bar, so one left behind would still be called
        // on a disabled or destroyed bar.
        health->OnHit.Unsubscribe(_hitSubscription);
        health->OnDeath.Unsubscribe(_deathSubscription);
    }
    _hitSubscription = 0;
    _deathSubscription = 0;
}

void HealthBarUi::OnHit(int /*damage*/) {
    Show();
    Health* health = _health.Get();
    if (UiImage* image = _healthImage.Get(); image && health) {
        // Read before the health clamps a killing blow to 0; the image keeps the fill within [0, 1].
        const float fraction = health->MaximumHealth > 0 ? static_cast<float>(health->CurrentHealth) /
                                                               static_cast<float>(health->MaximumHealth)
                                                         : 0.0f;
        // With a maximum of 10, 7 health gives 0.7, and a killing hit that leaves -2 gives -0.2,
        // drawn as empty.
        image->SetFillAmount(fraction);
    }
    // A new hit pushes the hiding back: with 5 s, hits at 10 s and 12 s keep the bar up until just
    // after 17 s.
    _lastHitTime = Time::GameTime();
}

void HealthBarUi::OnDeath(Transform* /*owner*/) {
    Hide();
}

void HealthBarUi::Update() {
    if (_shown && Time::GameTime() > _lastHitTime + _timeToHideBar) Hide();
}

void HealthBarUi::Show() {
    if (_shown) return;
    Fade(1.0f, kShowTime);
    _shown = true;
}

void HealthBarUi::Hide() {
    if (!_shown) return;
    Fade(0.0f, kHideTime);
    _shown = false;
}

void HealthBarUi::Fade(float alpha, float duration) {
    CanvasGroup* group = _mainCanvasGroup.Get();
    if (!group) return;
    // The running fade goes first, or two tweens would write the alpha at once; SetTarget below is
    // what lets this call find it.
    Tweens::Kill(*group);
    Ref<CanvasGroup> target(group);
    Tweens::Fade([target] { return target ? target->Alpha() : 0.0f; },
                 [target](const float& a) {
                     if (target) target->SetAlpha(a);
                 },
                 alpha, duration)
        .SetTarget(group);
}

void HealthBarUi::OnDestroy() {
    if (CanvasGroup* group = _mainCanvasGroup.Get()) Tweens::Kill(*group);
}

}  // namespace fl
