/*
 * Shows the coin stock less the coins still held back. A stock event, a show, a hold and a release
 * all end in UpdateInformation, which works the number out afresh from PlayerData instead of
 * adding up changes.
 */
#include "game/ui/CoinsUi.h"

#include "engine/events/EventBus.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/ui/ResourceText.h"

namespace fl {

void CoinsUi::OnEnable() {
    EventBus::Global().Register(InGameEvents::ResourceChangedEvent, this, &CoinsUi::OnResourceChanged);
}

void CoinsUi::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::ResourceChangedEvent, this, &CoinsUi::OnResourceChanged);
}

void CoinsUi::ShowView(bool force) {
    UIViewWrapper::ShowView(force);
    // Stock changes that came while the object was disabled found no listener here, so the text is
    // brought up to date now.
    UpdateInformation();
}

void CoinsUi::OnResourceChanged(int id, int) {
    if (id == ResourcesManager::CoinId) UpdateInformation();
}

void CoinsUi::HoldBack(int resourceId, int amount) {
    if (resourceId != ResourcesManager::CoinId) return;
    _held.Hold(resourceId, amount);
    UpdateInformation();
}

void CoinsUi::Release(int resourceId, int amount) {
    if (resourceId != ResourcesManager::CoinId) return;
    _held.Release(resourceId, amount);
    UpdateInformation();
}

void CoinsUi::UpdateInformation() {
    const int coins = PlayerData::Instance().GetResource(ResourcesManager::CoinId);
    if (UiText* text = _goldText.Get())
        text->SetText(ResourceText::IconAndAmount(ResourcesManager::CoinId,
                                                  _held.Shown(ResourcesManager::CoinId, coins)));
}

}  // namespace fl
