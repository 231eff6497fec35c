#include "engine/render/DirectionalLight.h"

#include "engine/core/Lookup.h"

namespace fl {

DirectionalLight* DirectionalLight::Main() {
    return FindObjectOfType<DirectionalLight>();
}

}  // namespace fl
