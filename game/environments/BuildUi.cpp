/*
 * Keeps a price text in step with the building found among the panel's parents. Enabling
 * subscribes to the building's OnBuilt and refreshes the text, disabling unsubscribes, and a click
 * hands the purchase to the building, which does its own checks.
 */
#include "game/environments/BuildUi.h"

#include "engine/ui/UiText.h"
#include "game/environments/BuildingBase.h"
#include "game/environments/ResourcesManager.h"

namespace fl {

void BuildUi::Awake() {
    _buildingBase = gameObject()->GetComponentInParent<BuildingBase>(true);
}

void BuildUi::OnEnable() {
    if (BuildingBase* building = _buildingBase.Get()) {
        // The callback holds a Ref and tests it, so a notification that outlives the panel does
        // nothing.
        Ref<BuildUi> self = this;
        _builtSubscription = building->OnBuilt.Subscribe([self] {
            if (BuildUi* ui = self.Get()) ui->UpdateInfo();
        });
    }
    // Needed on each enable, since an OnBuilt raised while the panel was disabled was not heard.
    UpdateInfo();
}

void BuildUi::OnDisable() {
    if (BuildingBase* building = _buildingBase.Get()) building->OnBuilt.Unsubscribe(_builtSubscription);
    _builtSubscription = 0;
}

void BuildUi::UpdateInfo() {
    BuildingBase* building = _buildingBase.Get();
    UiText* text = _costText.Get();
    if (!building || !text) return;
    std::string out;
    ResourcesManager* resources = ResourcesManager::Instance();
    for (const ResourceCost& c : building->GetCost())
        out += "<sprite name=\"" + resources->GetResourceIconNameById(c.ResourceId) + "\"> " +
               std::to_string(c.Quantity) + " ";
    text->SetText(out);
}

void BuildUi::OnBuildClick() {
    if (BuildingBase* building = _buildingBase.Get()) building->BuyBuilding();
}

}  // namespace fl
