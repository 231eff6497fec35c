#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameOrder.h"
#include "engine/core/System.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderQueue.h"

namespace fl {

class Camera;
class GlRenderer;
class Window;

// Draws the loaded scenes every frame through the main camera: the 3D scene at render scale × window
// size into an off-screen target, stretched over the window, then the overlay sources at full window
// resolution with alpha blending. A frame is shown at the start of the next one's drawing, once that
// one's CPU half is done. Only added when there is a window: headless
// runs have none, so code asks Engine::GetSystem<RenderSystem>() and treats null as "no render scale".
class RenderSystem : public System {
  public:
    static constexpr FramePlace kFramePlace = FramePlace::Render;
    using OverlaySource = std::function<void(DrawList2D& list, glm::ivec2 windowPixels)>;

    // Needs the window's GL context current. When the GL side cannot start, Ready() is false,
    // StartError() says why and frames draw nothing.
    explicit RenderSystem(Window& window);
    ~RenderSystem() override;
    bool Ready() const { return gl_ != nullptr; }
    const std::string& StartError() const { return startError_; }

    // Clamped to [0.1, 2]; 1 draws the scene at window resolution.
    void SetRenderScale(float scale);
    float RenderScale() const { return renderScale_; }

    // Overlay sources run in the order added, each into a fresh list, after the 3D scene.
    int AddOverlay(OverlaySource source);
    void RemoveOverlay(int id);

    // Writes the next frame drawn to `path` as PNG; the outcome is read with ScreenshotResult.
    void RequestScreenshot(std::string path);
    // Runs over the screenshot's RGBA pixels before they are written (a colour-vision simulation).
    void SetScreenshotFilter(std::function<void(std::vector<uint8_t>& rgba)> filter) {
        screenshotFilter_ = std::move(filter);
    }
    bool ScreenshotPending() const { return !screenshotPath_.empty(); }
    // Empty when the last screenshot was written, otherwise what went wrong.
    const std::string& ScreenshotError() const { return screenshotError_; }
    bool ScreenshotTaken() const { return screenshotTaken_; }

    // What the last frame drew, and how many meshes are held on the GPU.
    struct Stats {
        size_t draws = 0;
        size_t batches = 0;
        size_t culled = 0;
        size_t uploadedMeshes = 0;
        size_t vertices = 0;
        size_t lowDetail = 0;
    };
    Stats LastFrameStats() const;

    // The CPU half of a frame: gathers every active renderer's draws for `camera` into `queue`.
    static void CollectScene(const Camera& camera, RenderQueue& queue);

    void PollInput() override;
    void Render() override;

  private:
    struct Overlay {
        int id;
        OverlaySource source;
    };

    Window& window_;
    std::unique_ptr<GlRenderer> gl_;
    std::string startError_;
    RenderQueue queue_;
    std::vector<DrawList2D> overlayLists_;  // one per overlay source, built before the frame is drawn
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    float renderScale_ = 1.0f;
    std::string screenshotPath_;
    std::function<void(std::vector<uint8_t>&)> screenshotFilter_;
    std::string screenshotError_;
    bool screenshotTaken_ = false;
    uint64_t frames_ = 0;
    bool framePending_ = false;  // drawn but not yet shown
};

}  // namespace fl
