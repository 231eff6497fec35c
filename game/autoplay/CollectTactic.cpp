#include "game/autoplay/CollectTactic.h"

#include "engine/core/Core.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/command/NewGameplayManager.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcePack.h"
#include "game/map/RegionMap.h"

namespace fl {

bool CollectTactic::Act(AutoPlayer& player) {
    if (!player.InPlay()) return false;
    const std::vector<Resource*> pieces = player.PiecesOnGround();
    if (pieces.empty()) return false;
    // Those in view first: a tap each. Then one pan towards the first that is not.
    for (Resource* piece : pieces) {
        const std::string key = "collect " + std::to_string(reinterpret_cast<uintptr_t>(piece));
        if (player.CoolingDown(key)) continue;
        if (player.TapWorld(piece->transform().Position())) {
            player.CoolDown(key, 0.5f);
            return true;
        }
    }
    for (Resource* piece : pieces) {
        const std::string key = "collect " + std::to_string(reinterpret_cast<uintptr_t>(piece));
        if (player.CoolingDown(key)) continue;
        if (player.BringIntoView({piece->transform().Position()})) return true;
        player.CoolDown(key, 3.0f);  // out of reach for now
    }
    return false;
}

}  // namespace fl
