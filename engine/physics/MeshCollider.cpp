/*
 * Holds a triangle list twice: as vectors for the geometry worked out here, and as flat arrays
 * that Bullet reads in place. SetMesh checks the list, fills both copies and marks the shape, and
 * the next sync calls MakeShape to build over the flat arrays. A list without indices gives no
 * Bullet shape.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Geometry.h"

namespace fl {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices,
                           std::string_view source) {
    bool ok = indices.size() % 3 == 0;
    // Once false, ok stays false. An empty list passes the checks, so clearing the mesh this way
    // returns true.
    for (uint32_t i : indices)
        ok = ok && i < vertices.size();
    for (const glm::vec3& v : vertices)
        ok = ok && bullet::Finite(v);
    if (!ok) {
        Log::Error("MeshCollider: " + std::string(source) +
                   ": triangle list is malformed (index count not a multiple of 3, an index past the " +
                   std::to_string(vertices.size()) +
                   " vertices, or a non-finite vertex); the mesh is ignored");
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    bulletVertices_.clear();
    for (const glm::vec3& v : vertices_)
        bulletVertices_.insert(bulletVertices_.end(), {v.x, v.y, v.z});
    bulletIndices_.assign(indices_.begin(), indices_.end());
    MarkShapeDirty();
    return ok;
}

glm::vec3 MeshCollider::ClosestPoint(const glm::vec3& point) const {
    if (indices_.empty()) return point;
    const glm::mat4& m = transform().LocalToWorld();
    // The centre is added before the matrix so that it is scaled and rotated too. The Bullet
    // object gets the same offset through WorldCenter() in its pose.
    auto world = [&](uint32_t i) { return glm::vec3(m * glm::vec4(vertices_[i] + Center(), 1.0f)); };
    glm::vec3 best = point;
    float bestD2 = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const glm::vec3 q = geometry::ClosestPointOnTriangle(point, world(indices_[i]),
                                                             world(indices_[i + 1]), world(indices_[i + 2]));
        const float d2 = glm::dot(q - point, q - point);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = q;
        }
    }
    return best;
}

void MeshCollider::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    AppendTriangles(v, idx);
    // Bounds of no points would come out inverted, so an empty mesh gives a zero-size box at the
    // object's position.
    if (v.empty()) {
        min = max = transform().Position();
        return;
    }
    geometry::BoundsOfPoints(v.data(), static_cast<int>(v.size()), min, max);
}

void MeshCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    const glm::mat4& m = transform().LocalToWorld();
    const int base = static_cast<int>(vertices.size());
    for (const glm::vec3& v : vertices_)
        vertices.push_back(glm::vec3(m * glm::vec4(v + Center(), 1.0f)));
    // Indices are shifted past what the caller already holds: after a box of 8 vertices, index 2
    // becomes 10.
    for (uint32_t i : indices_)
        indices.push_back(base + static_cast<int>(i));
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
    if (indices_.empty()) return nullptr;
    // The array keeps pointers into the flat vectors instead of copying them, so they must not
    // change while the shape is in use. SyncCollider drops the old shape before calling this, so
    // replacing triangles_ does not pull it from under that shape.
    triangles_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(bulletIndices_.size() / 3), const_cast<int*>(bulletIndices_.data()), 3 * sizeof(int),
        static_cast<int>(vertices_.size()), const_cast<float*>(bulletVertices_.data()), 3 * sizeof(float));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
    shape->setLocalScaling(bullet::ToBt(scale));
    return shape;
}

}  // namespace fl
