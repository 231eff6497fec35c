#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Lighting.h"
#include "engine/render/RenderQueue.h"

namespace fl {

// A frame's many small instances (a crowd's boxes, cones and balls), moved into world space on the CPU and
// drawn as a few plain draws. A software rasteriser pays a fixed price for every instance it draws; a box of
// 24 corners is mostly that price, and a crowd draws thousands of them.
//  - A batch is taken when it has no picture and its mesh has at most kMaxMeshVertices corners.
//  - Consecutive taken batches with the same shading form one run. A see-through run keeps the batches'
//    order and the instances' order inside each, so it blends as the batches would have; an opaque run
//    sends its big pieces (over kLargeRadius) last, in their order, so that what stands on them hides
//    their pixels before they are shaded.
//  - Triangles facing away from the camera are dropped here, as GL's culling would drop them; so are the
//    corners only they use.
//  - A run is cut into chunks of at most `chunkVertices` corners (16-bit indices, counted from the chunk's
//    first corner), never splitting an instance.
//  - Given a light, corners of lit runs carry their lit colour (Lighting::Shade of the corner's normal), so
//    the vertex stage, which a software rasteriser runs on the thread that sends the frame, only places
//    them; without one, and in unlit runs, they carry the draw's colour.
class WorldStream {
  public:
    static constexpr size_t kMaxMeshVertices = 128;
    // Opaque instances bigger than this (bounding radius, world units) go last in their run.
    static constexpr float kLargeRadius = 4.0f;

    struct Vertex {
        glm::vec3 position;
        uint32_t color;  // RGBA, 8 bits each, red in the lowest byte
    };
    struct Chunk {
        uint32_t firstVertex = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    struct Run {
        uint32_t firstBatch = 0;
        uint32_t batchCount = 0;
        bool unlit = false;
        bool transparent = false;
        uint32_t firstChunk = 0;
        uint32_t chunkCount = 0;
    };

    static bool Takes(const DrawBatch& batch);

    void Build(const RenderQueue& queue, uint32_t chunkVertices = 0xFFFF, const Lighting* lighting = nullptr);

    const std::vector<Run>& Runs() const { return runs_; }
    const std::vector<Chunk>& Chunks() const { return chunks_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint16_t>& Indices() const { return indices_; }

    // Triangles facing away from the queue's camera are left out (GL would cull them anyway); on by default.
    void SetCullBack(bool on) { cullBack_ = on; }

  private:
    void StartChunk();
    void Emit(const Mesh& mesh, const InstanceData& instance, bool lit);

    bool cullBack_ = true;
    glm::vec3 eye_{0.0f};
    const Lighting* lighting_ = nullptr;  // only during Build
    glm::vec3 towardsLight_{0.0f, 1.0f, 0.0f};
    uint32_t chunkVertices_ = 0xFFFF;
    std::vector<glm::vec3> world_;  // one instance's corners in world space
    std::vector<int32_t> remap_;    // its corners' places in the chunk, -1 until sent

    std::vector<Run> runs_;
    std::vector<Chunk> chunks_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace fl
