/*
 * Fills a fixed row of text slots from the saved stock. ShowView records which resources the level
 * uses, Shown merges them with the stock into an ordered list, and UpdateInformation writes entry
 * i into slot i. SlotOf rebuilds the same list, so it matches the strip as long as an update
 * follows each stock change. Held amounts alter the number drawn, not the order.
 */
#include "game/ui/MainStorageUi.h"

#include <algorithm>

#include "engine/events/EventBus.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/map/RegionMap.h"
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
    // Shown as each level begins: the level's prices say which resources it is about.
    _levelResources.clear();
    // Without a current map the list stays empty, and the strip shows just what is in stock.
    if (RegionMap* map = NewGameplayManager::Instance()->CurrentMap()) _levelResources = map->ResourcesUsed();
    UIViewWrapper::ShowView(force);
    UpdateInformation();
}

// The arguments are ignored: a change to one resource can add an entry and shift others, so the
// whole strip is redrawn.
void MainStorageUi::OnResourceChanged(int, int) {
    UpdateInformation();
}

// Level ids {3, 5} with stock {5: 2, 7: 4}, none of them coins, give 3: 0, 5: 2, 7: 4. The level's
// order comes first, then the stock's.
std::vector<PlayerData::ResourceInfo> MainStorageUi::Shown() const {
    const auto& stock = PlayerData::Instance().Resources;
    const auto quantity = [&stock](int id) {
        for (const auto& r : stock)
            if (r.ResourceId == id) return r.Quantity;
        return 0;
    };
    std::vector<PlayerData::ResourceInfo> shown;
    for (int id : _levelResources)
        shown.push_back({id, quantity(id)});
    for (const auto& r : stock) {
        const bool listed = std::any_of(shown.begin(), shown.end(),
                                        [&r](const auto& s) { return s.ResourceId == r.ResourceId; });
        if (r.ResourceId != ResourcesManager::CoinId && !listed) shown.push_back(r);
    }
    return shown;
}

// An entry past the last slot has no text to show it, so it gives null too.
UiText* MainStorageUi::SlotOf(int resourceId) const {
    const auto shown = Shown();
    for (size_t slot = 0; slot < shown.size() && slot < _resourcesList.size(); ++slot)
        if (shown[slot].ResourceId == resourceId) return _resourcesList[slot].Get();
    return nullptr;
}

void MainStorageUi::HoldBack(int resourceId, int amount) {
    if (resourceId == ResourcesManager::CoinId) return;
    _held.Hold(resourceId, amount);
    UpdateInformation();
}

void MainStorageUi::Release(int resourceId, int amount) {
    // Matches the test in HoldBack: a coin amount was never held, so there is nothing to give
    // back.
    if (resourceId == ResourcesManager::CoinId) return;
    _held.Release(resourceId, amount);
    UpdateInformation();
}

// With 3 entries and 5 slots the last two are switched off, and they return when the list grows;
// with 6 entries the sixth is not drawn.
void MainStorageUi::UpdateInformation() {
    const std::vector<PlayerData::ResourceInfo> entries = Shown();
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
