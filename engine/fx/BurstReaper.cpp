/*
 * Polls in LateUpdate; once the token has expired, a missing ParticleBurst counts as finished too.
 */
#include "engine/fx/BurstReaper.h"

#include "engine/render/ParticleBurst.h"

namespace fl {

void BurstReaper::LateUpdate() {
    if (!stepAlive_.expired()) return;
    const ParticleBurst* burst = GetComponent<ParticleBurst>();
    if (!burst || burst->Particles().empty()) GameObject::Destroy(gameObject());
}

}  // namespace fl
