#include "game/ui/CollectFlights.h"

#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/render/Camera.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/events/InGameEvents.h"
#include "game/environments/ResourcesManager.h"
#include "game/ui/CoinsUi.h"
#include "game/ui/CollectFlight.h"
#include "game/ui/MainStorageUi.h"

namespace fl {

namespace {

// A counter taken down with the HUD has nothing left to show.
bool Doomed(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (t->gameObject().IsDestroying()) return true;
    return false;
}

// Keeps `amount` back on the counter and returns what gives it back.
template <class Counter>
std::function<void()> HoldUntilLanded(const Ref<Counter>& counter, int resourceId, int amount) {
    counter->HoldBack(resourceId, amount);
    return [counter, resourceId, amount] {
        if (Counter* c = counter.Get(); c && !Doomed(*c->gameObject())) c->Release(resourceId, amount);
    };
}

}  // namespace

void CollectFlights::OnEnable() {
    EventBus::Global().Register(InGameEvents::ResourceCollected, this, &CollectFlights::Launch);
}

void CollectFlights::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::ResourceCollected, this, &CollectFlights::Launch);
}

void CollectFlights::SetCounters(Ref<MainStorageUi> storage, Ref<CoinsUi> coins) {
    storage_ = std::move(storage);
    coins_ = std::move(coins);
}

void CollectFlights::Launch(const ResourceCost& collected, const glm::vec3& world) {
    const int resourceId = collected.ResourceId;
    Camera* camera = Camera::Main();
    RectTransform* area = gameObject()->GetComponent<RectTransform>();
    if (!camera || !area || !area->LaidOut()) return;
    UiText* counter = nullptr;
    const bool coin = resourceId == ResourcesManager::CoinId;
    if (coin) {
        if (CoinsUi* coins = coins_.Get()) counter = coins->Counter();
    } else if (MainStorageUi* storage = storage_.Get()) {
        counter = storage->SlotOf(resourceId);
    }
    RectTransform* target = counter ? counter->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!target) return;  // a slot shown for the first time is laid out next frame: the icon waits for it
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f) return;

    GameObject* icon = GameObject::Create("CollectFlight", gameObject());
    auto* rect = icon->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(glm::vec2(kIconSize));
    rect->SetAnchoredPosition(area->ScreenToLocalPoint({screen.x, screen.y}) - area->GetRect().min);
    auto* image = icon->AddComponent<UiImage>();
    if (ResourcesManager* manager = ResourcesManager::Instance())
        if (const Sprite* sprite = IconAtlas::Default()->Find(manager->GetResourceIconNameById(resourceId)))
            image->SetSprite(*sprite);
    image->SetTouchTarget(false);  // a tap on a flying icon still reaches the map

    // Held back only once the icon is sure to fly; it gives the amount back as it lands or goes.
    std::function<void()> deliver = coin ? HoldUntilLanded(coins_, resourceId, collected.Quantity)
                                         : HoldUntilLanded(storage_, resourceId, collected.Quantity);
    icon->AddComponent<CollectFlight>()->Launch({screen.x, screen.y}, target, std::move(deliver));
}

}  // namespace fl
