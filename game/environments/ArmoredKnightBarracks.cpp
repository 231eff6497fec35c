/*
 * Level 2, for example, needs an archery and a standing level 1 of this building.
 */
#include "game/environments/ArmoredKnightBarracks.h"

#include "game/environments/Archery.h"

namespace fl {

bool ArmoredKnightBarracks::CanBuild() const {
    return AnyBuilt<Archery>() && (Lvl() == 1 || AnyBuilt<ArmoredKnightBarracks>(Lvl() - 1));
}

}  // namespace fl
