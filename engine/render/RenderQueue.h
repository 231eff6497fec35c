#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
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
    // Meshes with a low-detail version use it when their bounding sphere is under `pixels` in radius (or
    // the mesh's own LowDetailPixels) on a screen where one unit at distance one spans `pixelsPerUnit` (0
    // turns it off).
    void SetDetail(float pixelsPerUnit, float pixels) {
        pixelsPerUnit_ = pixelsPerUnit;
        detailPixels_ = pixels;
    }
    size_t LowDetailCount() const { return lowDetail_; }
    // Vertices the frame's batches send through the vertex stage.
    size_t VertexCount() const;
    const glm::vec3& CameraPosition() const { return cameraPosition_; }

    // `tint` multiplies the material's colour (particles fade with it).
    void Add(const std::shared_ptr<const Mesh>& mesh, const Material& material, const glm::mat4& model,
             const glm::vec4& tint = glm::vec4(1.0f));
    // Sorts and groups what was added; afterwards Batches() and Instances() describe the frame.
    void Build();

    size_t DrawCount() const { return keys_.size(); }
    const std::vector<DrawBatch>& Batches() const { return batches_; }
    const std::vector<InstanceData>& Instances() const { return instances_; }

  private:
    // What the sort needs, in eight bytes: see-through last and far to near, then lit before unlit,
    // then texture and mesh so equal draws sit together; the instance data stays where it was added.
    struct Key {
        uint64_t bits;
        uint32_t index;
    };
    uint32_t MeshId(const std::shared_ptr<const Mesh>& mesh);
    uint32_t TextureId(const std::shared_ptr<const Image>& texture);

    // The radius of the moved bounds' sphere, and whether it lies wholly outside the view.
    bool Outside(const Bounds& bounds, const glm::mat4& model, float& radius) const;

    glm::vec3 cameraPosition_{0.0f};
    bool culling_ = false;
    glm::vec4 planes_[6];
    size_t culled_ = 0;
    size_t lowDetail_ = 0;
    float pixelsPerUnit_ = 0.0f;
    float detailPixels_ = 0.0f;
    // Which mesh and picture an added draw uses, and how it is shaded, by the order it was added.
    struct Source {
        uint32_t mesh;
        uint32_t texture;  // 0: none
        bool unlit;
        bool transparent;
    };
    std::vector<Key> keys_;
    std::vector<InstanceData> added_;
    std::vector<Source> sources_;
    std::unordered_map<const Mesh*, uint32_t> meshIds_;
    // This frame's distinct meshes and pictures; keys name them by their place here.
    std::vector<std::shared_ptr<const Mesh>> meshes_;
    std::vector<std::shared_ptr<const Image>> textures_;
    const Mesh* lastMesh_ = nullptr;
    uint32_t lastMeshId_ = 0;
    std::vector<DrawBatch> batches_;
    std::vector<InstanceData> instances_;
};

}  // namespace fl
