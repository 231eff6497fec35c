/*
 * Poses a shaft between two ground points and plays its exit. UpdateArrow stores the points and
 * Redraw turns them into position, scale and direction; DestroyArrow then sets _destroy, which
 * shuts out further aiming, and tweens lead to the destruction of the object. The tweens hold Refs
 * and test them, since the arrow may go before they end.
 */
#include "game/command/MeshArrow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace fl {

namespace {

constexpr float kColorTime = 0.1f;
constexpr float kSuccessTime = 0.25f;
constexpr float kFailureTime = 0.5f;

}  // namespace

void MeshArrow::Configure(GameObject* shaft, MeshRenderer* shaftRenderer, const glm::vec4& successColor,
                          const glm::vec4& failureColor, float verticalOffset) {
    _stretchingTransform = shaft;
    _stretchingMeshRenderer = shaftRenderer;
    _successColor = successColor;
    _failureColor = failureColor;
    _verticalOffset = verticalOffset;
    // Read before any aim recolours the material, so that Aim::Free can bring this colour back.
    if (shaftRenderer) _freeColor = shaftRenderer->GetMaterial().Color();
}

void MeshArrow::SetAim(Aim aim) {
    if (_destroy || aim == _aim) return;
    _aim = aim;
    MeshRenderer* renderer = _stretchingMeshRenderer.Get();
    if (!renderer) return;
    renderer->GetMaterial().SetColor(aim == Aim::Sends     ? _successColor
                                     : aim == Aim::Refused ? _failureColor
                                                           : _freeColor);
}

void MeshArrow::UpdateArrow(const glm::vec3& origin, const glm::vec3& target) {
    if (_destroy) return;
    const glm::vec3 lift(0.0f, _verticalOffset, 0.0f);
    _arrowOrigin = origin + lift;
    _arrowTarget = target + lift;
    Redraw();
}

void MeshArrow::Update() {
    if (!_destroy) Redraw();
}

void MeshArrow::Redraw() {
    GameObject* shaft = _stretchingTransform.Get();
    if (!shaft) return;
    const glm::vec3 d = _arrowOrigin - _arrowTarget;
    const float length = glm::length(d);
    // Coinciding points (or garbage) give no direction: keep the last pose rather than collapse it.
    if (!(length > 1e-5f) || !std::isfinite(length)) return;
    Transform& t = shaft->transform();
    // The height is the offset alone, whatever height the origin has.
    t.SetPosition({_arrowOrigin.x, _verticalOffset, _arrowOrigin.z});
    const glm::vec3 scale = t.LocalScale();
    // The shaft is 2 long at scale 1, so half the length spans it: a length of 8 gives z scale 4
    // and x scale 1. The width thus grows with the length.
    t.SetLocalScale({length * 0.125f, scale.y, length * 0.5f});
    // d runs from target to origin, so its negative points the shaft at the target.
    t.SetForward(-d);
}

void MeshArrow::DestroyArrow(bool canMove) {
    if (_destroy) return;
    _destroy = true;
    Ref<MeshArrow> self(this);
    Ref<MeshRenderer> renderer = _stretchingMeshRenderer;
    if (renderer) {
        Tweens::Color([renderer] { return renderer ? renderer->GetMaterial().Color() : glm::vec4(0.0f); },
                      [renderer](const glm::vec4& c) {
                          if (renderer) renderer->GetMaterial().SetColor(c);
                      },
                      canMove ? _successColor : _failureColor, kColorTime)
            .SetTarget(transform());
    }
    auto finish = [self] {
        if (self) Destroy(self->gameObject());
    };
    GameObject* shaft = _stretchingTransform.Get();
    if (canMove) {
        // The tail runs up into the head, which stays where it was.
        const glm::vec3 start = _arrowOrigin;
        const glm::vec3 head = _arrowTarget;
        // The tween reads its value back through the getter, so both lambdas share one float that
        // outlives this call.
        auto x = std::make_shared<float>(0.0f);
        Tweens::To<float>([x] { return *x; },
                          [self, x, start, head](const float& v) {
                              *x = v;
                              if (!self) return;
                              // The clamp keeps the tail from passing the head, which would turn
                              // the arrow round.
                              self->_arrowOrigin = start + (head - start) * std::clamp(v, 0.0f, 1.0f);
                              self->Redraw();
                          },
                          1.0f, kSuccessTime)
            .SetTarget(transform())
            .OnComplete(finish);
    } else if (shaft) {
        const glm::vec3 scale = shaft->transform().LocalScale();
        Tweens::Scale(shaft->transform(), {0.0f, scale.y, scale.z}, kFailureTime)
            .SetEase(Ease::InBack)
            .OnComplete(finish);
    } else {
        // With no shaft to collapse, the object still goes after the same time.
        Tweens::DelayedCall(kFailureTime, finish).SetTarget(transform());
    }
}

void MeshArrow::OnDestroy() {
    // The collapse runs on the shaft's own transform, so it needs its own Kill.
    Tweens::Kill(transform());
    if (GameObject* shaft = _stretchingTransform.Get()) Tweens::Kill(shaft->transform());
}

}  // namespace fl
