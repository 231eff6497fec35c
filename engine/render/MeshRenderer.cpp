#include "engine/render/MeshRenderer.h"

namespace fl {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    instance_.reset();
}

Material& MeshRenderer::GetMaterial() {
    if (!instance_) instance_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
    return *instance_;
}

}  // namespace fl
