#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace fl {

class PhysicsWorld;

// A collision shape on a game object, kept in step with the object's transform and layer by the
// PhysicsWorld. Its filter group is the bit of its object's layer; it takes part in queries only while
// it is active and enabled.
class Collider : public Component {
  public:
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Collider();
    ~Collider() override;

    virtual Kind GetKind() const = 0;

    // Offset of the shape from the object's origin in the object's local space, metres before scale.
    // Setters of every collider ignore values that are not finite and keep the one they had.
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The point of this collider nearest to `point`: the point itself when it lies inside the shape.
    virtual glm::vec3 ClosestPoint(const glm::vec3& point) const = 0;

    // Axis-aligned world bounds of the shape.
    virtual void WorldBounds(glm::vec3& min, glm::vec3& max) const = 0;

    // Appends the shape's surface as world-space triangles (index triples into `vertices`). Shapes
    // that are never ground give their bounding box: the navmesh only needs their footprint.
    virtual void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

    // World position of the shape's centre (object pose applied to Center()).
    glm::vec3 WorldCenter() const;

    bool InWorld() const { return world_ != nullptr; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // A new Bullet shape for the current size at the given world scale, or null when the collider
    // has nothing to collide with (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;

    // Call after a size change so that the next sync rebuilds the shape.
    void MarkShapeDirty();

  private:
    friend class PhysicsWorld;

    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<btCollisionShape> shape_;
    PhysicsWorld* world_ = nullptr;  // the module this collider is registered with, while enabled
    glm::vec3 center_{0.0f};
    uint64_t syncedVersion_ = 0;
    glm::vec3 syncedScale_{0.0f};
    int syncedLayer_ = -1;
    bool shapeDirty_ = true;
};

}  // namespace fl
