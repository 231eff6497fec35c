/*
 * Buys a closed region when its price is covered and it would yield a resource that the map
 * charges for. Act filters the regions through Affordable and WorthBuying, and the latter asks
 * InDemand about each hub inside. The first region whose label takes a tap or an approach ends the
 * call.
 */
#include "game/autoplay/RegionTactic.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/BuildUi.h"
#include "game/environments/BuildingBase.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/UnitSpot.h"
#include "game/map/Region.h"
#include "game/map/RegionMap.h"
#include "game/map/RegionUi.h"

namespace fl {

namespace {
// An entry with quantity 0 is no demand, even though the resource is listed.
bool Asks(const std::vector<ResourceCost>& cost, int resourceId) {
    return std::any_of(cost.begin(), cost.end(),
                       [&](const ResourceCost& c) { return c.ResourceId == resourceId && c.Quantity > 0; });
}
}  // namespace

// Looks at the building sites first, then at the spots that can offer a purchase. Only the price
// lists matter, not whether the player could pay them. Without a current map the sites alone
// decide.
bool RegionTactic::InDemand(AutoPlayer& player, int resourceId) {
    for (const Ref<BuildUi>& ref : player.Sites())
        if (const BuildUi* site = ref.Get();
            site && site->Building() && Asks(site->Building()->GetCost(), resourceId))
            return true;
    RegionMap* map = NewGameplayManager::Instance()->CurrentMap();
    if (!map) return false;
    for (const Ref<UnitSpot>& ref : map->Spots())
        if (const UnitSpot* spot = ref.Get();
            spot && spot->CanOfferPurchase() && Asks(spot->GetCurrentCost(), resourceId))
            return true;
    return false;
}

// One hub in demand is enough. A hub without resource views is passed over, whatever its resource.
bool RegionTactic::WorthBuying(AutoPlayer& player, const Region& region) {
    const RegionUi* label = region.RegionUi();
    if (region.Shown() || !region.gameObject()->ActiveInHierarchy() || !label ||
        !label->gameObject()->ActiveInHierarchy())
        return false;
    // What it holds shows only once bought, so the hidden hubs are looked for among its children.
    for (const ResourceHub* hub : region.gameObject()->GetComponentsInChildren<ResourceHub>(true))
        if (!hub->ResourceViews().empty() && InDemand(player, hub->ResourceId())) return true;
    return false;
}

// Compares each entry with the amount in hand; a region with an empty price is affordable.
bool RegionTactic::Affordable(const Region& region) {
    PlayerData& data = PlayerData::Instance();
    for (const ResourceCost& c : region.Cost())
        if (data.GetResource(c.ResourceId) < c.Quantity) return false;
    return true;
}

bool RegionTactic::Act(AutoPlayer& player) {
    if (!player.InPlay()) return false;
    for (const Ref<Region>& ref : player.Regions()) {
        Region* region = ref.Get();
        // The price first: it is the cheap question, asked every decision.
        if (!region || !Affordable(*region) || !WorthBuying(player, *region)) continue;
        // Needs no null test: WorthBuying has already turned down regions without a label.
        RegionUi* label = region->RegionUi();
        Button* button = label->GetComponent<Button>();
        // Keyed by region id, so a region that is cooling down leaves the others free to be tried.
        const std::string key = "region " + std::to_string(region->RegionId());
        if (!button || player.CoolingDown(key)) continue;
        if (player.TapOrApproach(key, *button, label->transform().Position())) return true;
    }
    return false;
}

}  // namespace fl
