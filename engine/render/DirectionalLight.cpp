/*
 * Picks the listed light with the lowest creation order, whatever order the list is in, or null
 * when it is empty.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Engine.h"

namespace fl {

DirectionalLight* DirectionalLight::Main() {
    Component* first = nullptr;
    for (Component* c : Engine::Current().GetWorld().Listed(Roster::Lights))
        if (!first || c->CreationOrder() < first->CreationOrder()) first = c;
    return static_cast<DirectionalLight*>(first);
}

}  // namespace fl
