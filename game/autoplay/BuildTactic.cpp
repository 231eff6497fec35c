/*
 * Chooses the next building to pay for and tells other tactics when to hold back for one. Act
 * collects the active, unbuilt sites that are covered and permitted, sorts them by Rank and stops
 * at the first that takes a tap or an approach. SavingFor looks over the same sites with a looser
 * price test, and ProductionTactic consults it before spending.
 */
#include "game/autoplay/BuildTactic.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/BuildUi.h"
#include "game/environments/BuildingBase.h"

namespace fl {

// The level outweighs the kind, which stays below 10: Barracks at level 1 rank 10, an unlisted
// building at level 1 ranks 14 and Barracks at level 2 rank 20.
int BuildTactic::Rank(const BuildingBase& building) {
    static const char* const order[] = {"Barracks", "Archery", "WorkerHome", "ArmoredKnightBarracks"};
    int kind = static_cast<int>(std::size(order));
    for (size_t i = 0; i < std::size(order); ++i)
        if (building.BuildingName() == order[i]) kind = static_cast<int>(i);
    return building.Lvl() * 10 + kind;
}

bool BuildTactic::SavingFor(AutoPlayer& player) {
    for (const Ref<BuildUi>& ref : player.Sites()) {
        BuildUi* site = ref.Get();
        BuildingBase* building = site && site->gameObject()->ActiveInHierarchy() ? site->Building() : nullptr;
        if (!building || building->Built()) continue;
        // Each resource must reach half by itself: a price of 30 needs 15 in hand, and a surplus
        // of another resource does not help.
        bool halfway = true;
        for (const ResourceCost& c : building->GetCost())
            halfway = halfway && 2 * PlayerData::Instance().GetResource(c.ResourceId) >= c.Quantity;
        // Whether it may be built is asked last: it is the dearest question.
        if (halfway && player.MayBuild(*building)) return true;
    }
    return false;
}

bool BuildTactic::Act(AutoPlayer& player) {
    if (!player.InPlay()) return false;
    std::vector<BuildUi*> sites;
    for (const Ref<BuildUi>& ref : player.Sites()) {
        BuildUi* site = ref.Get();
        BuildingBase* building = site && site->gameObject()->ActiveInHierarchy() ? site->Building() : nullptr;
        if (building && !building->Built() && building->HasResourcesToBuild() && player.MayBuild(*building))
            sites.push_back(site);
    }
    // Stable, so sites of equal rank keep the order in which the player lists them.
    std::stable_sort(sites.begin(), sites.end(),
                     [](BuildUi* a, BuildUi* b) { return Rank(*a->Building()) < Rank(*b->Building()); });
    for (BuildUi* site : sites) {
        // The key holds the site's name, so one site cooling down does not hold up the others.
        const std::string key = "build " + site->gameObject()->Name();
        Button* button = site->GetComponent<Button>();
        if (!button || player.CoolingDown(key)) continue;
        const glm::vec3 at = site->transform().Position();
        if (player.TapOrApproach(key, *button, at)) return true;
    }
    return false;
}

}  // namespace fl
