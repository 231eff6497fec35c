#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/render/Material.h"

namespace fl {

void RenderQueue::Clear() {
    culling_ = false;
    culled_ = 0;
    lowDetail_ = 0;
    keys_.clear();
    added_.clear();
    sources_.clear();
    meshIds_.clear();
    meshes_.clear();
    textures_.clear();
    lastMesh_ = nullptr;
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

bool RenderQueue::Outside(const Bounds& bounds, const glm::mat4& model, float& radius) const {
    // A sphere around the moved box: cheap, and never drops something that shows.
    const glm::vec3 centre = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    radius = glm::length(bounds.Size()) * 0.5f * scale;
    if (!culling_) return false;
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    return false;
}

size_t RenderQueue::VertexCount() const {
    size_t n = 0;
    for (const DrawBatch& b : batches_)
        n += b.mesh->Vertices().size() * b.instanceCount;
    return n;
}

uint32_t RenderQueue::MeshId(const std::shared_ptr<const Mesh>& mesh) {
    // Draws of one mesh tend to come in runs (a renderer's parts, a crowd of one model).
    if (mesh.get() == lastMesh_) return lastMeshId_;
    auto [it, added] = meshIds_.try_emplace(mesh.get(), static_cast<uint32_t>(meshes_.size()));
    if (added) meshes_.push_back(mesh);
    const uint32_t id = it->second;
    lastMesh_ = mesh.get();
    lastMeshId_ = id;
    return id;
}

uint32_t RenderQueue::TextureId(const std::shared_ptr<const Image>& texture) {
    if (!texture) return 0;
    uint32_t id = 0;
    while (id < textures_.size() && textures_[id] != texture)
        ++id;
    if (id == textures_.size()) textures_.push_back(texture);
    return id + 1;
}

namespace {

// The matrix for normals. Rotations with a scale per axis (every model-kit part) keep their columns at
// right angles: dividing each column by its squared length is then the inverse transpose. Anything else
// (a shear from a squashed parent) pays for the real inverse.
glm::mat3 NormalMatrix(const glm::mat4& model) {
    glm::mat3 basis(model);
    const float l0 = glm::dot(basis[0], basis[0]), l1 = glm::dot(basis[1], basis[1]),
                l2 = glm::dot(basis[2], basis[2]);
    const float tolerance = 1e-4f * std::max({l0, l1, l2});
    if (l0 > 1e-12f && l1 > 1e-12f && l2 > 1e-12f && std::abs(glm::dot(basis[0], basis[1])) <= tolerance &&
        std::abs(glm::dot(basis[0], basis[2])) <= tolerance &&
        std::abs(glm::dot(basis[1], basis[2])) <= tolerance) {
        basis[0] /= l0;
        basis[1] /= l1;
        basis[2] /= l2;
        return basis;
    }
    // A collapsed (zero-scale) part keeps the plain basis.
    if (std::abs(glm::determinant(basis)) > 1e-12f) basis = glm::transpose(glm::inverse(basis));
    return basis;
}

uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

constexpr uint64_t kTransparentBit = 1ull << 63;
constexpr uint64_t kUnlitBit = 1ull << 62;

}  // namespace

void RenderQueue::Add(const std::shared_ptr<const Mesh>& mesh, const Material& material,
                      const glm::mat4& model, const glm::vec4& tint) {
    if (!mesh || mesh->Indices().empty()) return;
    float radius = 0.0f;
    if ((culling_ || pixelsPerUnit_ > 0.0f) && Outside(mesh->GetBounds(), model, radius)) {
        ++culled_;
        return;
    }
    const std::shared_ptr<const Mesh>* drawn = &mesh;
    if (pixelsPerUnit_ > 0.0f && mesh->LowDetail()) {
        const glm::vec3 d = glm::vec3(model[3]) - cameraPosition_;
        const float distance = std::max(glm::length(d), 1e-3f);
        const float pixels = radius * pixelsPerUnit_ / distance;
        if (pixels < (mesh->LowDetailPixels() > 0.0f ? mesh->LowDetailPixels() : detailPixels_)) {
            drawn = &mesh->LowDetail();
            ++lowDetail_;
            if ((*drawn)->Indices().empty()) return;  // a detail too small to show
        }
    }
    InstanceData data;
    data.model = model;
    const glm::mat3 normals = NormalMatrix(model);
    data.normal0 = normals[0];
    data.normal1 = normals[1];
    data.normal2 = normals[2];
    data.color = material.Color() * tint;
    const bool transparent = data.color.w < 0.999f;
    const uint32_t meshId = MeshId(*drawn);
    const uint32_t textureId = TextureId(material.Texture());
    const bool unlit = material.Unlit();
    uint64_t bits = 0;
    if (transparent) {
        // Far to near: a larger distance sorts first. Squared distances are non-negative, so their bits
        // order like the numbers. The low bits only group equal draws at the same distance.
        glm::vec3 d = glm::vec3(model[3]) - cameraPosition_;
        const uint64_t depth = material.OrderFree() ? 0 : ~FloatBits(glm::dot(d, d));
        bits = kTransparentBit | (depth << 31) | ((textureId & 0x3FFFull) << 17) |
               ((meshId & 0xFFFFull) << 1) | (unlit ? 1 : 0);
    } else {
        bits = (unlit ? kUnlitBit : 0) | ((static_cast<uint64_t>(textureId) & 0x7FFFFFFFull) << 31) |
               (meshId & 0x7FFFFFFFull);
    }
    keys_.push_back({bits, static_cast<uint32_t>(added_.size())});
    added_.push_back(data);
    sources_.push_back({meshId, textureId, unlit, transparent});
}

void RenderQueue::Build() {
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        return a.bits < b.bits || (a.bits == b.bits && a.index < b.index);
    });
    batches_.clear();
    instances_.clear();
    instances_.reserve(keys_.size());
    const std::shared_ptr<const Image> none;
    for (const Key& k : keys_) {
        const Source& src = sources_[k.index];
        const std::shared_ptr<const Mesh>& mesh = meshes_[src.mesh];
        const std::shared_ptr<const Image>& texture = src.texture ? textures_[src.texture - 1] : none;
        DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
        // See-through draws join only their neighbours in far-to-near order: GL draws instances in order.
        bool joins = last && src.transparent == last->transparent && last->mesh == mesh &&
                     last->texture == texture && last->unlit == src.unlit;
        if (!joins) {
            batches_.push_back(
                {mesh, texture, src.unlit, src.transparent, static_cast<uint32_t>(instances_.size()), 0});
            last = &batches_.back();
        }
        instances_.push_back(added_[k.index]);
        ++last->instanceCount;
    }
}

}  // namespace fl
