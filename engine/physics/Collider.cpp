#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace fl {

Collider::Collider() = default;

Collider::~Collider() {
    // Destruction at engine shutdown may skip OnDisable; Bullet must never keep our object.
    if (world_) world_->Unregister(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    MarkShapeDirty();
}

glm::vec3 Collider::WorldCenter() const {
    const Transform& t = transform();
    return t.Position() + t.Rotation() * (center_ * t.LossyScale());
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
    if (world_) world_->dirty_ = true;
}

}  // namespace fl
