#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <numeric>

#include "engine/render/Material.h"

namespace fl {

void RenderQueue::Clear() {
    culling_ = false;
    culled_ = 0;
    items_.clear();
    batches_.clear();
    instances_.clear();
}

void RenderQueue::SetCulling(const glm::mat4& m) {
    // The six clip planes from the rows of the matrix; inside is where every plane is non-negative.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = row3 + row0;
    planes_[1] = row3 - row0;
    planes_[2] = row3 + row1;
    planes_[3] = row3 - row1;
    planes_[4] = row3 + row2;
    planes_[5] = row3 - row2;
    for (glm::vec4& p : planes_)
        p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    culling_ = true;
}

bool RenderQueue::Outside(const Bounds& bounds, const glm::mat4& model) const {
    // A sphere around the moved box: cheap, and never drops something that shows.
    const glm::vec3 centre = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = glm::length(bounds.Size()) * 0.5f * scale;
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    return false;
}

void RenderQueue::Add(const std::shared_ptr<const Mesh>& mesh, const Material& material,
                      const glm::mat4& model, const glm::vec4& tint) {
    if (!mesh || mesh->Indices().empty()) return;
    if (culling_ && Outside(mesh->GetBounds(), model)) {
        ++culled_;
        return;
    }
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
