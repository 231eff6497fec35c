#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <numeric>

#include "engine/render/Material.h"

namespace fl {

void RenderQueue::Clear() {
    items_.clear();
    batches_.clear();
    instances_.clear();
}

void RenderQueue::Add(const std::shared_ptr<const Mesh>& mesh, const Material& material,
                      const glm::mat4& model, const glm::vec4& tint) {
    if (!mesh || mesh->Indices().empty()) return;
    Item item{mesh, material.Texture(), material.Unlit(), false, 0, {}};
    item.data.model = model;
    glm::mat3 basis(model);
    // Normals need the inverse transpose; a collapsed (zero-scale) part keeps the plain basis.
    if (std::abs(glm::determinant(basis)) > 1e-12f) basis = glm::transpose(glm::inverse(basis));
    item.data.normal0 = basis[0];
    item.data.normal1 = basis[1];
    item.data.normal2 = basis[2];
    item.data.color = material.Color() * tint;
    item.transparent = item.data.color.w < 0.999f;
    if (item.transparent) {
        glm::vec3 d = glm::vec3(model[3]) - cameraPosition_;
        item.depth = glm::dot(d, d);
    }
    items_.push_back(std::move(item));
}

void RenderQueue::Build() {
    order_.resize(items_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::sort(order_.begin(), order_.end(), [&](uint32_t ia, uint32_t ib) {
        const Item& a = items_[ia];
        const Item& b = items_[ib];
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth || (a.depth == b.depth && ia < ib);
        if (a.unlit != b.unlit) return !a.unlit;
        if (a.texture != b.texture) return std::less<>()(a.texture.get(), b.texture.get());
        if (a.mesh != b.mesh) return std::less<>()(a.mesh.get(), b.mesh.get());
        return ia < ib;
    });
    batches_.clear();
    instances_.clear();
    instances_.reserve(items_.size());
    for (uint32_t index : order_) {
        const Item& it = items_[index];
        DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
        // See-through draws join only their neighbours in far-to-near order: GL draws instances in order.
        bool joins = last && it.transparent == last->transparent && last->mesh == it.mesh &&
                     last->texture == it.texture && last->unlit == it.unlit;
        if (!joins) {
            batches_.push_back(
                {it.mesh, it.texture, it.unlit, it.transparent, static_cast<uint32_t>(instances_.size()), 0});
            last = &batches_.back();
        }
        instances_.push_back(it.data);
        ++last->instanceCount;
    }
}

}  // namespace fl
