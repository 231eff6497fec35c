#pragma once
#include "engine/physics/Collider.h"

namespace fl {

// A capsule along one local axis (0 = X, 1 = Y, 2 = Z). Height() is the full length, caps included;
// the radius scales with the larger of the two other axes' scales.
class CapsuleCollider : public Collider {
  public:
    Kind GetKind() const override { return Kind::Capsule; }
    float Radius() const { return radius_; }
    float Height() const { return height_; }
    int Direction() const { return direction_; }
    // Metres before scale. [Limit: >= 0; a negative radius counts as its magnitude]
    void SetRadius(float radius);
    // Full length, caps included, metres before scale; shorter than two radii is a sphere.
    // [Limit: >= 0; a negative height counts as its magnitude]
    void SetHeight(float height);
    // The local axis the capsule lies along. [Limit: 0 (X), 1 (Y) or 2 (Z); others are clamped]
    void SetDirection(int axis);

    // The world segment between the centres of the two caps, and the world radius.
    void WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const;

    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    void WorldBounds(glm::vec3& min, glm::vec3& max) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

  private:
    void ScaledSize(const glm::vec3& scale, float& radius, float& halfSegment) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace fl
