/*
 * Estimates the model's height on screen from its distance and the camera's view angle, and
 * switches the registered renderers when that height crosses the limit.
 */
#include "engine/render/DetailSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace fl {

void DetailSwitch::AddMinor(MeshRenderer* renderer) {
    if (renderer) minor_.emplace_back(renderer);
}

void DetailSwitch::LateUpdate() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const float distance =
        std::max(glm::distance(camera->transform().Position(), transform().Position()), 1e-3f);
    const float tanHalf = std::tan(glm::radians(camera->EffectiveFieldOfView()) * 0.5f);
    // With a height of 1.3, a 60 degree view and 1080 rows, a model 20 units away is about 61
    // pixels tall.
    const float pixels =
        height_ * static_cast<float>(camera->PixelSize().y) * 0.5f / std::max(tanHalf, 1e-3f) / distance;
    // At a limit of 60, parts hide below 60 and return at 66, so a model hovering near the line
    // does not flicker.
    const bool show = showing_ ? pixels >= pixels_ : pixels >= pixels_ * 1.1f;
    if (show == showing_) return;
    showing_ = show;
    for (const Ref<MeshRenderer>& r : minor_)
        if (MeshRenderer* renderer = r.Get()) renderer->SetVisible(show);
}

}  // namespace fl
