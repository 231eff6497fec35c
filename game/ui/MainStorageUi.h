#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The resource strip: every stored resource except coins, one per slot, with its icon.
// Listens to ResourceChangedEvent.
class MainStorageUi : public UIViewWrapper {
  public:
    void SetSlots(std::vector<Ref<UiText>> slots) { _resourcesList = std::move(slots); }
    void ShowView(bool force = false) override;
    void UpdateInformation();
    // The slot that shows `resourceId`, or null when none does.
    UiText* SlotOf(int resourceId) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnResourceChanged(int id, int amount);
    std::vector<Ref<UiText>> _resourcesList;
};

}  // namespace fl
