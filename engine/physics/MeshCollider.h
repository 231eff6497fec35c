#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace fl {

// A static triangle mesh in the object's local space (ground, walls). Triangles are index triples.
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;

    Kind GetKind() const override { return Kind::Mesh; }

    // Replaces the mesh. A mesh whose index count is not a multiple of three or that names a missing
    // vertex is refused with a logged error naming `source`, and the collider is left empty.
    bool SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices,
                 std::string_view source = "mesh");
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }

    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    void WorldBounds(glm::vec3& min, glm::vec3& max) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<float> bulletVertices_;  // the layout Bullet reads (x, y, z floats)
    std::vector<int> bulletIndices_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
};

}  // namespace fl
