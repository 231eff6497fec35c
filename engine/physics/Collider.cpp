/*
 * Ties a collider to the physics world: enabling registers it, and disabling or destroying it
 * unregisters it. Unregister clears world_, so the destructor does nothing more after a normal
 * OnDisable.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"

namespace fl {

Collider::Collider() = default;

Collider::~Collider() {
    // Destruction at engine shutdown may skip OnDisable; Bullet must never keep our object.
    if (world_) world_->Unregister(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return;
    center_ = center;
    MarkShapeDirty();
}

glm::vec3 Collider::WorldCenter() const {
    const Transform& t = transform();
    // Scale comes first, then rotation, then position: a centre of (1, 0, 0) at scale 2 lies two
    // units along the rotated X axis.
    return t.Position() + t.Rotation() * (center_ * t.LossyScale());
}

void Collider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    glm::vec3 min, max;
    WorldBounds(min, max);
    geometry::AppendBoxTriangles((min + max) * 0.5f, glm::quat(1, 0, 0, 0), (max - min) * 0.5f, vertices,
                                 indices);
}

void Collider::OnEnable() {
    if (!Engine::HasCurrent()) return;
    PhysicsWorld::Get().Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    // The world needs its own flag, because Sync returns early when no pose or layer has changed.
    if (world_) world_->dirty_ = true;
}

}  // namespace fl
