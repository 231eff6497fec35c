#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace fl {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Axis-aligned box; an empty mesh has a zero box at the origin.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

// Indexed triangles on the CPU. The renderer uploads a mesh on first use and again when Version() moves.
// Triangles wind so that cross(b - a, c - a) points out of the surface.
class Mesh {
  public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::string name = {});

    // Replaces the geometry. Triangles naming a missing vertex and a trailing partial triangle are dropped
    // with a logged error, so a broken mesh draws what it can instead of reading past its vertices.
    void Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    // Adds `other` moved by `transform` (normals follow with the inverse transpose).
    void Append(const Mesh& other, const glm::mat4& transform);

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    const Bounds& GetBounds() const { return bounds_; }
    uint64_t Version() const { return version_; }
    const std::string& Name() const { return name_; }

    // A coarser version drawn instead when this mesh covers only a few pixels (none: always this one; an
    // empty one: nothing is drawn then). `pixels` is the radius on screen under which it is used; 0 leaves
    // that to the renderer.
    const std::shared_ptr<const Mesh>& LowDetail() const { return lowDetail_; }
    float LowDetailPixels() const { return lowDetailPixels_; }
    void SetLowDetail(std::shared_ptr<const Mesh> mesh, float pixels = 0.0f) {
        lowDetail_ = std::move(mesh);
        lowDetailPixels_ = pixels > 0.0f ? pixels : 0.0f;
    }

  private:
    void Changed();

    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint64_t version_ = 0;
    std::string name_;
    std::shared_ptr<const Mesh> lowDetail_;
    float lowDetailPixels_ = 0.0f;
};

}  // namespace fl
