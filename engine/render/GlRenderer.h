#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/WorldStream.h"

namespace fl {

// The GL ES 3.0 side of drawing: uploads meshes and pictures as they are first seen (again when they
// change), draws a RenderQueue into an off-screen target, stretches that onto the window and draws 2D
// lists over it. Needs a current context for its whole life.
class GlRenderer {
  public:
    struct SceneView {
        glm::mat4 viewProjection{1.0f};
        glm::vec4 clearColor{0.55f, 0.75f, 0.92f, 1.0f};
        Lighting lighting;
    };

    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The CPU half of drawing `queue`, which touches no GL state: done while the rasteriser may still be
    // drawing the previous frame. DrawScene draws what the last call prepared.
    void PrepareScene(const RenderQueue& queue, const Lighting& lighting);
    // A target the window's size is drawn straight into the window when it has depth; otherwise the
    // scene goes to an off-screen target that PresentScene stretches.
    void DrawScene(const RenderQueue& queue, const SceneView& view, glm::ivec2 targetSize,
                   glm::ivec2 windowSize);
    // Stretches the last scene over the whole window (nothing to do when it was drawn there).
    void PresentScene(glm::ivec2 windowSize);
    void DrawOverlay(const DrawList2D& list, glm::ivec2 windowSize);
    // The window's pixels, rows bottom to top.
    std::vector<uint8_t> ReadWindowPixels(glm::ivec2 windowSize);
    // Hands what was drawn to the rasteriser without waiting for it.
    void Flush();
    // Frees uploads whose mesh or picture is gone.
    void Sweep();

    size_t UploadedMeshCount() const { return meshes_.size(); }

  private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        int32_t indexCount = 0;
        uint32_t indexType = 0x1405;  // GL_UNSIGNED_INT
    };
    // One scene shader and where its uniforms live.
    struct ScenePass {
        uint32_t program = 0;
        int32_t viewProj = -1, towardsLight = -1, lightColor = -1, sky = -1, ground = -1, unlit = -1,
                texture = -1;
    };
    struct GpuTexture {
        std::weak_ptr<const Image> source;
        uint32_t id = 0;
        uint64_t version = 0;
    };

    GlRenderer() = default;
    bool Init(std::string& error);
    bool InitPass(ScenePass& pass, const char* vertex, const char* fragment, std::string& error);
    void UsePass(const ScenePass& pass, const SceneView& view);
    GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    uint32_t Texture(const std::shared_ptr<const Image>& image);
    void EnsureTarget(glm::ivec2 size);

    ScenePass textured_, plain_, world_;
    WorldStream stream_;
    uint32_t worldVao_ = 0, worldVbo_ = 0, worldIbo_ = 0;
    uint32_t overlayProgram_ = 0;
    int32_t uOverlaySize_ = -1, uOverlayTex_ = -1;
    bool windowHasDepth_ = false;
    bool direct_ = false;
    uint32_t instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    uint32_t overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
    uint32_t white_ = 0;
    uint32_t fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    glm::ivec2 targetSize_{0};
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Image*, GpuTexture> textures_;
};

}  // namespace fl
