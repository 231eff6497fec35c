#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace fl {

namespace {
// Under this radius on screen a part's coarse mesh looks the same as its fine one.
constexpr float kLowDetailPixels = 25.0f;
}  // namespace

RenderSystem::RenderSystem(Window& window) : window_(window), gl_(GlRenderer::Create(startError_)) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetRenderScale(float scale) {
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.1f, 2.0f) : 1.0f;
}

int RenderSystem::AddOverlay(OverlaySource source) {
    overlays_.push_back({nextOverlayId_, std::move(source)});
    return nextOverlayId_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    screenshotTaken_ = false;
    screenshotError_.clear();
}

RenderSystem::Stats RenderSystem::LastFrameStats() const {
    return {queue_.DrawCount(),   queue_.Batches().size(),
            queue_.CulledCount(), gl_ ? gl_->UploadedMeshCount() : 0,
            queue_.VertexCount(), queue_.LowDetailCount()};
}

void RenderSystem::CollectScene(const Camera& camera, RenderQueue& queue) {
    queue.Clear();
    queue.SetCameraPosition(camera.transform().Position());
    queue.SetCulling(camera.ViewProjection());
    const float tanHalf = std::tan(glm::radians(camera.EffectiveFieldOfView()) * 0.5f);
    queue.SetDetail(static_cast<float>(camera.PixelSize().y) * 0.5f / std::max(tanHalf, 1e-3f),
                    kLowDetailPixels);
    for (Renderable* r : Engine::Current().GetWorld().Renderables())
        r->CollectDraws(queue);
    queue.Build();
}

void RenderSystem::PollInput() {
    // Screen points of touches and rays are window pixels; keep the camera in step with resizes.
    if (Camera* camera = Camera::Main()) camera->SetPixelSize(window_.DrawableSize());
}

void RenderSystem::Render() {
    if (!gl_) return;
    const glm::ivec2 windowPixels = window_.DrawableSize();
    // Everything up to the first GL draw is CPU work: while it runs, the rasteriser finishes the last
    // frame, which is shown only then. A software rasteriser is the slower half of a frame, so the
    // overlap is a few milliseconds a frame, for one frame of delay.
    Camera* camera = Camera::Main();
    if (camera) {
        camera->SetPixelSize(windowPixels);
        CollectScene(*camera, queue_);
    } else {
        queue_.Clear();
    }
    GlRenderer::SceneView view;
    if (camera) view.viewProjection = camera->ViewProjection();
    if (camera) view.clearColor = camera->BackgroundColor();
    if (DirectionalLight* light = DirectionalLight::Main()) {
        view.lighting.towardsLight = -light->Direction();
        view.lighting.lightColor = light->color * light->intensity;
        view.lighting.skyAmbient = light->skyAmbient;
        view.lighting.groundAmbient = light->groundAmbient;
    }
    gl_->PrepareScene(queue_, view.lighting);
    overlayLists_.resize(overlays_.size());
    for (size_t i = 0; i < overlays_.size(); ++i) {
        overlayLists_[i].Clear();
        OverlaySource source = overlays_[i].source;  // a copy: a source may remove itself while it runs
        source(overlayLists_[i], windowPixels);
    }
    if (framePending_) window_.Swap();

    const glm::ivec2 scenePixels =
        glm::max(glm::ivec2(glm::round(glm::vec2(windowPixels) * renderScale_)), glm::ivec2(1));
    gl_->DrawScene(queue_, view, scenePixels, windowPixels);
    gl_->PresentScene(windowPixels);
    for (const DrawList2D& list : overlayLists_)
        gl_->DrawOverlay(list, windowPixels);
    if (!screenshotPath_.empty()) {
        std::vector<uint8_t> pixels = gl_->ReadWindowPixels(windowPixels);
        for (size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;  // the window is opaque
        if (screenshotFilter_) screenshotFilter_(pixels);
        screenshotTaken_ =
            Screenshot::WritePng(screenshotPath_, windowPixels.x, windowPixels.y, pixels, screenshotError_);
        if (!screenshotTaken_) Log::Error("screenshot: " + screenshotError_);
        screenshotPath_.clear();
    }
    gl_->Flush();
    framePending_ = true;
    if (++frames_ % 120 == 0) gl_->Sweep();
}

}  // namespace fl
