/*
 * Keeps a list of world points and, each time draws are collected, rebuilds a strip of quads
 * facing the queue's camera. BuildRibbon fills the one mesh made in the constructor, which is then
 * queued with an identity matrix because its corners are already in world space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderQueue.h"

namespace fl {

LineRenderer::LineRenderer() : ribbon_(std::make_shared<Mesh>()) {
    ListIn(Roster::Renderers, this);
    material_.SetUnlit(true);
}

void LineRenderer::SetPositions(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
}

void LineRenderer::BuildRibbon(const glm::vec3& eye, Mesh& out) const {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    const size_t n = positions_.size();
    for (size_t i = 0; i < n && n >= 2; ++i) {
        const glm::vec3& p = positions_[i];
        // Runs from the previous point to the next, clamped at both ends, so an inner point gets
        // one shared side direction and neighbouring quads meet without a gap.
        glm::vec3 along = positions_[std::min(i + 1, n - 1)] - positions_[i > 0 ? i - 1 : 0];
        glm::vec3 toEye = eye - p;
        glm::vec3 side = glm::cross(along, toEye);
        float len = glm::length(side);
        // A segment pointing at the eye (or of zero length) has no sideways direction; use world X.
        side = len > 1e-6f ? side / len : glm::vec3(1, 0, 0);
        glm::vec3 facing = glm::length(toEye) > 1e-6f ? glm::normalize(toEye) : glm::vec3(0, 1, 0);
        float v = static_cast<float>(i) / static_cast<float>(n - 1);
        vertices.push_back({p - side * (width_ * 0.5f), facing, {0, v}});
        vertices.push_back({p + side * (width_ * 0.5f), facing, {1, v}});
        if (i + 1 < n) {
            auto b = static_cast<uint32_t>(i * 2);
            // The segment from point 1 to point 2 has b = 2 and gives triangles 2, 3, 5 and 2, 5,
            // 4.
            indices.insert(indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    out.Set(std::move(vertices), std::move(indices));
}

void LineRenderer::CollectDraws(RenderQueue& queue) {
    if (positions_.size() < 2 || width_ <= 0) return;
    BuildRibbon(queue.CameraPosition(), *ribbon_);  // the version bump makes the renderer re-upload it
    queue.Add(ribbon_, material_, glm::mat4(1.0f));
}

}  // namespace fl
