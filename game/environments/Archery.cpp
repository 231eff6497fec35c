/*
 * Level 1 has no predecessor, so just the barracks test applies to it.
 */
#include "game/environments/Archery.h"

#include "game/environments/Barracks.h"

namespace fl {

bool Archery::CanBuild() const {
    return AnyBuilt<Barracks>() && (Lvl() == 1 || AnyBuilt<Archery>(Lvl() - 1));
}

}  // namespace fl
