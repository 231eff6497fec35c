/*
 * Derives a capsule's world form from a radius, a full height and an axis index. ScaledSize
 * applies the scale for both the queries here and the Bullet shape, so the two agree on the size.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Geometry.h"

namespace fl {

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) return;
    radius_ = std::abs(radius);
    MarkShapeDirty();
}
void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height)) return;
    height_ = std::abs(height);
    MarkShapeDirty();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeDirty();
}

void CapsuleCollider::ScaledSize(const glm::vec3& scale, float& radius, float& halfSegment) const {
    const glm::vec3 s = glm::abs(scale);
    // The modulo picks the two axes across the capsule: direction 1 reads axes 2 and 0. With
    // radius 0.5, height 2 and scale (2, 1, 3), the radius becomes 1.5 and the half segment max(0,
    // 1 - 1.5) = 0, a sphere.
    const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    radius = radius_ * across;
    halfSegment = std::max(0.0f, height_ * s[direction_] * 0.5f - radius);
}

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const {
    float half = 0.0f;
    ScaledSize(transform().LossyScale(), radius, half);
    glm::vec3 axis(0.0f);
    axis[direction_] = 1.0f;
    const glm::vec3 offset = transform().Rotation() * axis * half;
    const glm::vec3 c = WorldCenter();
    a = c - offset;
    b = c + offset;
}

glm::vec3 CapsuleCollider::ClosestPoint(const glm::vec3& point) const {
    glm::vec3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    const glm::vec3 onAxis = geometry::ClosestPointOnSegment(point, a, b);
    const glm::vec3 d = point - onAxis;
    const float len = glm::length(d);
    // The radius is never negative, so a point on the axis (len 0) returns here and is not divided
    // by.
    return len <= r ? point : onAxis + d * (r / len);
}

void CapsuleCollider::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    glm::vec3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    min = glm::min(a, b) - glm::vec3(r);
    max = glm::max(a, b) + glm::vec3(r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    float r = 0.0f, half = 0.0f;
    ScaledSize(scale, r, half);
    // Bullet's capsule height is the distance between the cap centres, without the caps, hence
    // twice the half segment.
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, half * 2.0f);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, half * 2.0f);
        default:
            return std::make_unique<btCapsuleShape>(r, half * 2.0f);
    }
}

}  // namespace fl
