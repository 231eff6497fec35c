/*
 * Chooses between the shared material and the private copy, and queues the mesh with its object's
 * world matrix.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderQueue.h"

namespace fl {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    instance_.reset();
}

Material& MeshRenderer::GetMaterial() {
    // The copy is taken once, so later edits to the shared material do not reach it.
    if (!instance_) instance_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
    return *instance_;
}

void MeshRenderer::CollectDraws(RenderQueue& queue) {
    if (!visible_ || !mesh_) return;
    static const Material white;
    const Material* material = SharedMaterial().get();
    queue.Add(mesh_, material ? *material : white, transform().LocalToWorld());
}

}  // namespace fl
