/*
 * Keeps a shared list of enabled spawners and turns a request into pooled world-space labels.
 * Enabling builds the pool once and joins the list; Spawn picks the listed spawners by channel and
 * has SpawnHere clean up the request's numbers, take an object and start its motion. Release
 * undoes one SpawnHere, lowering the live count and giving the object back.
 */
#include "engine/fx/FloatingTextSpawner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/fx/FloatingText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"

namespace fl {

namespace {
std::vector<Ref<FloatingTextSpawner>>& Listening() {
    static std::vector<Ref<FloatingTextSpawner>> spawners;
    return spawners;
}
}  // namespace

void FloatingTextSpawner::OnEnable() {
    // Built at the first enable and kept through later disables, so the pooled objects are reused.
    if (!pool_) pool_ = std::make_unique<ObjectPool>([this] { return MakeText(); }, gameObject());
    Listening().emplace_back(this);
}

void FloatingTextSpawner::OnDisable() {
    // Entries whose spawner is already gone are swept out along with this one.
    std::erase_if(Listening(), [this](const Ref<FloatingTextSpawner>& r) { return !r || r.Get() == this; });
}

GameObject* FloatingTextSpawner::MakeText() {
    // The label's pivot (bottom centre) sits on the text's world position.
    GameObject* go = GameObject::Create("FloatingText", gameObject());
    auto* root = go->AddComponent<RectTransform>();
    root->SetPivot({0.5f, 0.0f});
    root->SetSizeDelta({480.0f, FontSize * 1.6f});
    go->AddComponent<Canvas>()->SetRenderMode(Canvas::Mode::WorldSpace);
    GameObject* labelObject = GameObject::Create("Label", go);
    labelObject->AddComponent<RectTransform>()->Stretch();
    auto* label = labelObject->AddComponent<UiText>();
    label->SetFontSize(FontSize);
    label->SetAlignment({0.5f, 0.0f});
    label->SetOutline(true);
    go->AddComponent<FloatingText>();
    return go;
}

int FloatingTextSpawner::Spawn(const FloatingTextRequest& request) {
    std::vector<FloatingTextSpawner*> targets;
    // Targets are collected before any text starts, so a change to the list during spawning cannot
    // disturb this loop.
    for (auto& r : Listening())
        if (FloatingTextSpawner* s = r.Get(); s && s->Channel == request.channel) targets.push_back(s);
    int taken = 0;
    for (FloatingTextSpawner* s : targets)
        taken += s->SpawnHere(request) ? 1 : 0;
    return taken;
}

FloatingText* FloatingTextSpawner::SpawnHere(const FloatingTextRequest& request) {
    if (!IsActiveAndEnabled() || !pool_) return nullptr;
    GameObject* go = pool_->Get(&transform());
    if (!go) return nullptr;
    auto* text = go->GetComponent<FloatingText>();
    FloatingText::Motion m;
    m.start = request.position;
    const float len = glm::length(request.direction);
    // A zero, tiny or non-finite direction becomes straight up, which also avoids dividing by
    // zero; (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
    m.direction = std::isfinite(len) && len > 1e-6f ? request.direction / len : glm::vec3(0, 1, 0);
    m.distance = Distance;
    m.lifetime = request.lifetime.value_or(DefaultLifetime);
    if (!std::isfinite(m.lifetime)) m.lifetime = DefaultLifetime;
    // NaN or infinity counts as 1 and a negative intensity as 0.
    const float intensity = std::isfinite(request.intensity) ? std::max(request.intensity, 0.0f) : 1.0f;
    m.size = Size * intensity;
    m.color = request.color.value_or(DefaultColor);
    text->Begin(request.text, m, this);
    ++live_;
    return text;
}

void FloatingTextSpawner::Release(FloatingText& text) {
    --live_;
    pool_->Release(text.gameObject());
}

}  // namespace fl
