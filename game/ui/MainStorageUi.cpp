/*
 * Fills a row of text slots from the player's stored resources, leaving out coins and closing the
 * gap they would make. A slot shows the stored quantity as adjusted by the held amounts, and
 * showing the view, a resource change, a hold or a release redraws the whole row. SlotOf has to
 * count in the same order as UpdateInformation fills, because a resource is tied to its slot by
 * position alone.
 */
#include "game/ui/MainStorageUi.h"

#include "engine/events/EventBus.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/ui/ResourceText.h"

namespace fl {

void MainStorageUi::OnEnable() {
    EventBus::Global().Register(InGameEvents::ResourceChangedEvent, this, &MainStorageUi::OnResourceChanged);
}

void MainStorageUi::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::ResourceChangedEvent, this,
                                  &MainStorageUi::OnResourceChanged);
}

void MainStorageUi::ShowView(bool force) {
    UIViewWrapper::ShowView(force);
    UpdateInformation();
}

void MainStorageUi::OnResourceChanged(int, int) {
    UpdateInformation();
}

UiText* MainStorageUi::SlotOf(int resourceId) const {
    size_t slot = 0;
    // With A, coin, B stored in that order, A is slot 0, the coin is passed over without counting,
    // and B is slot 1.
    for (const auto& r : PlayerData::Instance().Resources) {
        if (r.ResourceId == ResourcesManager::CoinId) continue;
        if (r.ResourceId == resourceId)
            return slot < _resourcesList.size() ? _resourcesList[slot].Get() : nullptr;
        ++slot;
    }
    return nullptr;
}

// Coins have no slot here, so both this and Release ignore them, which keeps the two in step.
void MainStorageUi::HoldBack(int resourceId, int amount) {
    if (resourceId == ResourcesManager::CoinId) return;
    _held.Hold(resourceId, amount);
    UpdateInformation();
}

void MainStorageUi::Release(int resourceId, int amount) {
    if (resourceId == ResourcesManager::CoinId) return;
    _held.Release(resourceId, amount);
    UpdateInformation();
}

void MainStorageUi::UpdateInformation() {
    std::vector<PlayerData::ResourceInfo> entries;
    for (const auto& r : PlayerData::Instance().Resources)
        if (r.ResourceId != ResourcesManager::CoinId) entries.push_back(r);
    // Two entries in three slots switch the third slot off; entries beyond the last slot are not
    // shown.
    for (size_t i = 0; i < _resourcesList.size(); ++i) {
        UiText* slot = _resourcesList[i].Get();
        if (!slot) continue;
        GameObject* go = slot->gameObject();
        if (i < entries.size()) {
            if (!go->ActiveSelf()) go->SetActive(true);
            slot->SetText(ResourceText::IconAndAmount(
                entries[i].ResourceId, _held.Shown(entries[i].ResourceId, entries[i].Quantity)));
        } else if (go->ActiveSelf()) {
            go->SetActive(false);
        }
    }
}

}  // namespace fl
