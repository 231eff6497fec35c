/*
 * Decides when a Barracks may be built: level 3, for example, needs a built level 2.
 */
#include "game/environments/Barracks.h"

namespace fl {

bool Barracks::CanBuild() const {
    return Lvl() == 1 || AnyBuilt<Barracks>(Lvl() - 1);
}

}  // namespace fl
