/*
 * Builds a looping tween sequence each time the object is enabled and kills it on disable.
 * OnEnable stops an old sequence before it records the rest pose, so the recorded pose is never
 * one caught in mid-shake.
 */
#include "game/units/BattleLabelAnimationUi.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace fl {

namespace {

constexpr float kMoveTime = 1.0f;
constexpr float kRestTime = 1.0f;
constexpr glm::vec3 kShakeStrength{0.0f, 0.0f, 20.0f};
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

}  // namespace

void BattleLabelAnimationUi::Awake() {
    _rectTransform = GetComponent<RectTransform>();
}

void BattleLabelAnimationUi::OnEnable() {
    Stop();
    _restRotation = transform().LocalRotation();
    Sequence seq = Tweens::CreateSequence();
    seq.Insert(0.0f, Tweens::ShakeRotation(transform(), kMoveTime, kShakeStrength, kShakeVibrato,
                                           kShakeRandomness, true));
    if (RectTransform* rect = _rectTransform.Get()) {
        _restPosition = rect->AnchoredPosition();
        Ref<RectTransform> target(rect);
        seq.Insert(0.0f, Tweens::Jump<glm::vec2>(
                             [target] { return target ? target->AnchoredPosition() : glm::vec2(0.0f); },
                             [target](const glm::vec2& p) {
                                 if (target) target->SetAnchoredPosition(p);
                             },
                             _restPosition, _jumpPower, 1, kMoveTime, false));
    }
    // The shake and the hop both start at 0 and run side by side for 1 s; the appended rest begins
    // where they end, so a loop lasts 1 + 1 = 2 s.
    seq.AppendInterval(kRestTime);
    seq.SetTarget(transform()).SetAutoKill(false).SetLoops(-1, LoopType::Restart);
    _seq = seq;
}

void BattleLabelAnimationUi::OnDisable() {
    Stop();
}

void BattleLabelAnimationUi::Stop() {
    // Before the first sequence the rest fields hold only their defaults; returning here keeps
    // them from overwriting the marker's placed pose.
    if (!_seq.IsActive()) return;
    _seq.Kill();
    transform().SetLocalRotation(_restRotation);
    if (RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition(_restPosition);
}

}  // namespace fl
