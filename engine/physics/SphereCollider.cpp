/*
 * Sphere geometry for the engine's own queries and for Bullet: both sides scale the stored radius
 * by the largest absolute component, so they describe the same sphere when MakeShape gets the
 * collider's world scale.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Geometry.h"

namespace fl {

namespace {
float LargestAbs(const glm::vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
    // NaN and infinity are ignored and the old radius stays.
    if (!std::isfinite(radius)) return;
    radius_ = std::abs(radius);
    MarkShapeDirty();
}

float SphereCollider::WorldRadius() const {
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    return radius_ * LargestAbs(transform().LossyScale());
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& point) const {
    const glm::vec3 c = WorldCenter();
    const glm::vec3 d = point - c;
    const float r = WorldRadius();
    const float len = glm::length(d);
    // The centre, where len is 0, takes the first branch and so never reaches the division.
    return len <= r ? point : c + d * (r / len);
}

void SphereCollider::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    const glm::vec3 c = WorldCenter();
    const float r = WorldRadius();
    min = c - glm::vec3(r);
    max = c + glm::vec3(r);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(radius_ * LargestAbs(scale));
}

}  // namespace fl
