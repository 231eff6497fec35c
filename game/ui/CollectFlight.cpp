#include "game/ui/CollectFlight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace fl {

void CollectFlight::Launch(glm::vec2 from, Ref<RectTransform> counter, std::function<void()> deliver) {
    Deliver();  // a second launch must not strand what the first one carried
    from_ = position_ = from;
    counter_ = std::move(counter);
    deliver_ = std::move(deliver);
    elapsed_ = 0.0f;
    landed_ = false;
}

float CollectFlight::Progress() const {
    return std::clamp(elapsed_ / kDuration, 0.0f, 1.0f);
}

glm::vec2 CollectFlight::ScreenTarget() const {
    const RectTransform* counter = counter_.Get();
    if (!counter || !counter->LaidOut()) return from_;
    return counter->LocalToScreenPoint(counter->GetRect().Center());
}

void CollectFlight::Update() {
    elapsed_ += Time::DeltaTime();
    const float t = Progress();
    // A short hop up first, so the icon leaves the piece before it heads for the corner of the screen.
    const glm::vec2 to = ScreenTarget();
    const glm::vec2 lift = from_ + glm::vec2(0.0f, 0.12f * std::max(glm::length(to - from_), 1.0f));
    const float e = t * t;
    position_ = (1 - e) * (1 - e) * from_ + 2 * (1 - e) * e * lift + e * e * to;
    if (RectTransform* rect = gameObject()->GetComponent<RectTransform>()) {
        const RectTransform* parent = nullptr;
        if (Transform* p = transform().Parent()) parent = p->gameObject().GetComponent<RectTransform>();
        if (parent && parent->LaidOut())
            rect->SetAnchoredPosition(parent->ScreenToLocalPoint(position_) - parent->GetRect().min);
        const float scale = 1.15f - 0.45f * t;
        transform().SetLocalScale({scale, scale, 1.0f});
    }
    if (t >= 1.0f) Land();
}

void CollectFlight::OnDisable() {
    // A frozen icon would hold its counter back until shown again; it lands now, unseen.
    Deliver();
    GameObject::Destroy(gameObject());
}

void CollectFlight::OnDestroy() {
    Deliver();
}

void CollectFlight::Deliver() {
    std::function<void()> deliver = std::move(deliver_);
    deliver_ = nullptr;
    if (deliver) deliver();
}

void CollectFlight::Land() {
    if (landed_) return;
    landed_ = true;
    Deliver();  // the number changes with the pulse
    if (RectTransform* counter = counter_.Get()) {
        Transform& t = counter->transform();
        Tweens::Kill(t, true);  // a pulse still running ends at rest before the next starts
        Tweens::PunchScale(t, {0.22f, 0.22f, 0.0f}, 0.3f);
    }
    GameObject::Destroy(gameObject());
}

}  // namespace fl
