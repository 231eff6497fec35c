/*
 * Keeps the box as a full local size and works out its world form on demand from the object's
 * current transform. A size change only marks the shape, and the Bullet box is built again at the
 * next sync.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Geometry.h"

namespace fl {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z)) return;
    size_ = glm::abs(size);
    MarkShapeDirty();
}

glm::vec3 BoxCollider::WorldHalfExtents() const {
    return size_ * glm::abs(transform().LossyScale()) * 0.5f;
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& point) const {
    const glm::vec3 c = WorldCenter();
    const glm::quat r = transform().Rotation();
    const glm::vec3 h = WorldHalfExtents();
    // The inverse rotation brings the point into the box's axes, where a clamp on each axis gives
    // the nearest point: with h = (1, 1, 1), a local (3, 0.5, 0) becomes (1, 0.5, 0).
    const glm::vec3 local = glm::clamp(glm::inverse(r) * (point - c), -h, h);
    return c + r * local;
}

void BoxCollider::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    std::vector<glm::vec3> corners;
    std::vector<int> unused;
    AppendTriangles(corners, unused);
    geometry::BoundsOfPoints(corners.data(), static_cast<int>(corners.size()), min, max);
}

void BoxCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    geometry::AppendBoxTriangles(WorldCenter(), transform().Rotation(), WorldHalfExtents(), vertices,
                                 indices);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    return std::make_unique<btBoxShape>(bullet::ToBt(size_ * glm::abs(scale) * 0.5f));
}

}  // namespace fl
