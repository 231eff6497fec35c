#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

namespace fl {

class Material;

// What one instance of a mesh needs on the GPU: its world matrix, the matrix for its normals and its colour.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec3 normal0{1, 0, 0};
    glm::vec3 normal1{0, 1, 0};
    glm::vec3 normal2{0, 0, 1};
    glm::vec4 color{1.0f};
};

// Consecutive instances drawn with one call: same mesh, texture and shading.
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Image> texture;
    bool unlit = false;
    bool transparent = false;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

// One frame's draws, gathered on the CPU from every renderer and grouped into instanced batches:
// opaque batches first, then see-through draws from far to near.
class RenderQueue {
  public:
    void Clear();
    void SetCameraPosition(const glm::vec3& position) { cameraPosition_ = position; }
    // With a view-projection set, draws whose bounds lie wholly outside its view are dropped at Add.
    void SetCulling(const glm::mat4& viewProjection);
    size_t CulledCount() const { return culled_; }
    const glm::vec3& CameraPosition() const { return cameraPosition_; }

    // `tint` multiplies the material's colour (particles fade with it).
    void Add(const std::shared_ptr<const Mesh>& mesh, const Material& material, const glm::mat4& model,
             const glm::vec4& tint = glm::vec4(1.0f));
    // Sorts and groups what was added; afterwards Batches() and Instances() describe the frame.
    void Build();

    size_t DrawCount() const { return items_.size(); }
    const std::vector<DrawBatch>& Batches() const { return batches_; }
    const std::vector<InstanceData>& Instances() const { return instances_; }

  private:
    struct Item {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Image> texture;
        bool unlit;
        bool transparent;
        float depth;  // squared distance to the camera, for see-through draws
        InstanceData data;
    };
    bool Outside(const Bounds& bounds, const glm::mat4& model) const;

    glm::vec3 cameraPosition_{0.0f};
    bool culling_ = false;
    glm::vec4 planes_[6];
    size_t culled_ = 0;
    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<DrawBatch> batches_;
    std::vector<InstanceData> instances_;
};

}  // namespace fl
