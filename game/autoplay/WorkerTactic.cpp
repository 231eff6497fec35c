/*
 * Makes at most one move per call, dragging from a unit spot to the closest usable hub. Act first
 * lists the hubs that can take units, then walks the current map's spots and stops at the first
 * one where a drag or a view change succeeds. A cooldown kept in the player under the spot's
 * object name makes later calls pass over spots just tried. True means that something was done in
 * this call.
 */
#include "game/autoplay/WorkerTactic.h"

#include "engine/core/Core.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/command/NewGameplayManager.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/UnitSpot.h"
#include "game/map/RegionMap.h"

namespace fl {

bool WorkerTactic::Act(AutoPlayer& player) {
    if (!player.InPlay()) return false;
    static const std::vector<UnitType> fighters{UnitType::Warrior,      UnitType::ArmoredKnight,
                                                UnitType::Archer,       UnitType::HeavyKnight,
                                                UnitType::SpearWarrior, UnitType::General};
    std::vector<ResourceHub*> hubs;
    for (const Ref<ResourceHub>& ref : player.Hubs())
        if (ResourceHub* hub = ref.Get(); hub && hub->gameObject()->ActiveInHierarchy() && hub->IsShown() &&
                                          hub->CanReceiveUnitsCount() > 0 && hub->SnappingPoint())
            hubs.push_back(hub);
    if (hubs.empty()) return false;
    for (const Ref<UnitSpot>& ref : NewGameplayManager::Instance()->CurrentMap()->Spots()) {
        UnitSpot* spot = ref.Get();
        if (!spot || !spot->SnappingPoint() || spot->CanMoveUnitsCount(fighters) == 0) continue;
        const std::string key = "work " + spot->gameObject()->Name();
        if (player.CoolingDown(key)) continue;
        const glm::vec3 from = spot->SnappingPoint()->transform().Position();
        // The hubs' snapping points were checked when they were listed, which is this same frame.
        glm::vec3 to = hubs.front()->SnappingPoint()->transform().Position();
        for (ResourceHub* hub : hubs) {
            const glm::vec3 at = hub->SnappingPoint()->transform().Position();
            if (glm::distance(at, from) < glm::distance(to, from)) to = at;
        }
        if (player.DragWorld(from, to)) {
            player.CoolDown(key, 1.0f);
            return true;
        }
        // No cooldown is set after a view change, so the next call can try the same spot again.
        if (player.BringIntoView({from, to})) return true;
        // Neither worked, so the spot rests longer and the loop goes on to the next.
        player.CoolDown(key, 3.0f);
    }
    return false;
}

}  // namespace fl
