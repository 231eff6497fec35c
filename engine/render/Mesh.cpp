/*
 * Stores triangle lists whose indices all name existing vertices. Set filters what it is given,
 * and Append relies on the other mesh having been filtered the same way. Both end in Changed,
 * which renews the bounds and the version together.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace fl {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::string name)
    : name_(std::move(name)) {
    Set(std::move(vertices), std::move(indices));
}

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_.clear();
    indices_.reserve(indices.size());
    size_t dropped = 0;
    // Rounds down to whole triangles: 8 indices give 6, and the other 2 are reported as trailing.
    const size_t whole = indices.size() / 3 * 3;
    for (size_t i = 0; i < whole; i += 3) {
        if (indices[i] >= vertices_.size() || indices[i + 1] >= vertices_.size() ||
            indices[i + 2] >= vertices_.size()) {
            ++dropped;
            continue;
        }
        indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped > 0 || whole != indices.size()) {
        Log::Error("mesh '" + name_ + "': dropped " + std::to_string(dropped) +
                   " triangle(s) naming a missing vertex and " + std::to_string(indices.size() - whole) +
                   " trailing index(es)");
    }
    Changed();
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // Must be read before the vertices are added. With 8 vertices already here, the other mesh's
    // index 2 becomes 10.
    const auto base = static_cast<uint32_t>(vertices_.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (MeshVertex v : other.vertices_) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        glm::vec3 n = normalMatrix * v.normal;
        // A normal that comes out zero cannot be normalised, so it points straight up instead.
        v.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
        vertices_.push_back(v);
    }
    // A mirroring transform turns the winding inside out; swap two corners to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i + 2 < other.indices_.size(); i += 3) {
        uint32_t a = other.indices_[i] + base, b = other.indices_[i + 1] + base,
                 c = other.indices_[i + 2] + base;
        if (mirrored) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }
    Changed();
}

void Mesh::Changed() {
    ++version_;
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it.
    bounds_.min = bounds_.max = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
    }
}

}  // namespace fl
