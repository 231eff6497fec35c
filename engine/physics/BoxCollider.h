#pragma once
#include "engine/physics/Collider.h"

namespace fl {

// An oriented box: Size() is the full size along the object's local axes, before scale.
class BoxCollider : public Collider {
  public:
    Kind GetKind() const override { return Kind::Box; }
    const glm::vec3& Size() const { return size_; }
    // Full size along the local axes, metres before scale. [Limit: >= 0; a negative size counts as its
    // magnitude; a size of 0 on an axis is a flat box]
    void SetSize(const glm::vec3& size);

    // World half extents (size × |scale| / 2).
    glm::vec3 WorldHalfExtents() const;

    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    void WorldBounds(glm::vec3& min, glm::vec3& max) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace fl
