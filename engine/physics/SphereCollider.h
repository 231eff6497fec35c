#pragma once
#include "engine/physics/Collider.h"

namespace fl {

// A sphere; its world radius is Radius() times the largest absolute scale component.
class SphereCollider : public Collider {
  public:
    Kind GetKind() const override { return Kind::Sphere; }
    float Radius() const { return radius_; }
    // Metres before scale. [Limit: >= 0; a negative radius counts as its magnitude]
    void SetRadius(float radius);
    float WorldRadius() const;

    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    void WorldBounds(glm::vec3& min, glm::vec3& max) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace fl
