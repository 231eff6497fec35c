#include "game/environments/UnitSpotGui.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/environments/ResourcesManager.h"
#include "game/environments/UnitSpot.h"

namespace fl {

void UnitSpotGui::Awake() {
    _unitSpot = gameObject()->GetComponentInParent<UnitSpot>(true);
    Switch(_fightIndicator, false);
    Switch(_walkingIndicator, false);
}

void UnitSpotGui::Switch(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

void UnitSpotGui::UpdateInformation() {
    UnitSpot* spot = _unitSpot.Get();
    if (!spot) return;
    Switch(_fightIndicator, spot->Fighting());
    Switch(_walkingIndicator, spot->Loading());
    Button* button = _button.Get();
    if (!spot->CanOfferPurchase()) {
        if (button) Switch(Ref<GameObject>(button->gameObject()), false);
        return;
    }
    if (button) Switch(Ref<GameObject>(button->gameObject()), true);
    // A paid production reads as bought until its units are made; the plate takes no second payment.
    const bool bought = spot->ProductionBought();
    if (button) button->SetInteractable(!bought);
    // The price changes only with the number of built buildings: the text is made again only then.
    const int built = spot->BuiltBuildingsCount();
    if (built == _shownBuiltCount && bought == _shownBought) return;
    std::string text = bought ? "bought" : "buy";
    ResourcesManager* resources = ResourcesManager::Instance();
    for (const ResourceCost& c : bought ? std::vector<ResourceCost>{} : spot->GetCurrentCost())
        text += " <sprite name=\"" + resources->GetResourceIconNameById(c.ResourceId) + "\">" +
                std::to_string(c.Quantity);
    if (UiText* cost = _cost.Get()) {
        cost->SetText(text);
        _shownBuiltCount = built;
        _shownBought = bought;
    }
}

void UnitSpotGui::TryToBuyUnits() {
    if (UnitSpot* spot = _unitSpot.Get()) spot->TryToBuyUnits();
}

}  // namespace fl
