/*
 * Buys production at the first spot that offers it, is idle, has a usable button and is covered by
 * the resources. The cheap checks on the spot come before the question whether a building is being
 * saved for, which comes from BuildTactic.
 */
#include "game/autoplay/ProductionTactic.h"

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/BuildTactic.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/UnitSpot.h"
#include "game/environments/UnitSpotGui.h"
#include "game/map/RegionMap.h"

namespace fl {

bool ProductionTactic::Act(AutoPlayer& player) {
    if (!player.InPlay()) return false;
    // The answer is the same for all spots within a call, so it is fetched at most once, and not
    // at all when no spot gets that far.
    bool saving = false, savingKnown = false;
    for (const Ref<UnitSpot>& ref : NewGameplayManager::Instance()->CurrentMap()->Spots()) {
        UnitSpot* spot = ref.Get();
        if (!spot || !spot->CanOfferPurchase() || spot->Busy()) continue;
        UnitSpotGui* gui = spot->gameObject()->GetComponentInChildren<UnitSpotGui>();
        Button* button = gui ? gui->BuyButton() : nullptr;
        if (!button || !button->gameObject()->ActiveInHierarchy() || !button->IsInteractable()) continue;
        // Each resource in the price must be covered; an empty price counts as covered.
        bool covered = true;
        for (const ResourceCost& c : spot->GetCurrentCost())
            covered = covered && PlayerData::Instance().GetResource(c.ResourceId) >= c.Quantity;
        const std::string key = "produce " + spot->gameObject()->Name();
        if (!covered || player.CoolingDown(key)) continue;
        if (!savingKnown) {
            saving = BuildTactic::SavingFor(player);
            savingKnown = true;
        }
        // Ends the whole call, not just this spot, since a purchase at another spot would also
        // draw on the savings.
        if (saving) return false;
        const glm::vec3 at = gui->transform().Position();
        if (player.TapOrApproach(key, *button, at)) return true;
    }
    return false;
}

}  // namespace fl
