#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/Notification.h"

namespace fl {

class CanvasGroup;
class Health;
class Transform;
class UiImage;

// The bar floating over a unit, tower or box: it fades in when its owner is hit, shows the health
// left, and fades out after a quiet time or at death. The owner's Health is the one on the bar's object
// or its nearest ancestor.
class HealthBarUi : public Component {
  public:
    void Configure(CanvasGroup* mainCanvasGroup, UiImage* healthImage, float timeToHideBar = 5.0f);

    bool Shown() const { return _shown; }
    float LastHitTime() const { return _lastHitTime; }
    float TimeToHideBar() const { return _timeToHideBar; }
    Health* GetHealth() const { return _health.Get(); }
    UiImage* HealthImage() const { return _healthImage.Get(); }
    CanvasGroup* MainCanvasGroup() const { return _mainCanvasGroup.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnHit(int damage);
    void OnDeath(Transform* owner);
    void Show();
    void Hide();
    void Fade(float alpha, float duration);

    Ref<CanvasGroup> _mainCanvasGroup;
    Ref<UiImage> _healthImage;
    float _timeToHideBar = 5.0f;
    bool _shown = false;
    Ref<Health> _health;
    float _lastHitTime = 0.0f;
    Notification<int>::Id _hitSubscription = 0;
    Notification<Transform*>::Id _deathSubscription = 0;
};

}  // namespace fl
