#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"
#include "game/core/save/PlayerData.h"
#include "game/ui/CounterHolds.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The resource strip: the resources the level uses, zeros included, then any other one in stock (coins
// have their own counter), one per slot, with its icon. What was collected and is still flying to its
// slot is held back until it lands.
// Listens to ResourceChangedEvent.
class MainStorageUi : public UIViewWrapper {
  public:
    void SetSlots(std::vector<Ref<UiText>> slots) { _resourcesList = std::move(slots); }
    void ShowView(bool force = false) override;
    void UpdateInformation();
    // The slot that shows `resourceId`, or null when none does.
    UiText* SlotOf(int resourceId) const;
    // An amount collected whose icon is on its way: its slot shows it once Release gives it back.
    void HoldBack(int resourceId, int amount);
    void Release(int resourceId, int amount);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnResourceChanged(int id, int amount);
    // The resources shown, slot by slot, with their stock.
    std::vector<PlayerData::ResourceInfo> Shown() const;
    std::vector<int> _levelResources;
    std::vector<Ref<UiText>> _resourcesList;
    CounterHolds _held;
};

}  // namespace fl
