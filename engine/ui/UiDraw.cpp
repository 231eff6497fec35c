/*
 * Appends triangles to a draw list, taking each corner from local units to the screen on the way.
 * Indices count from the list's size before the append, so they stay right whatever was drawn
 * earlier. Fully transparent shapes add nothing.
 */
#include "engine/ui/UiDraw.h"

namespace fl {

namespace {
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}
}  // namespace

void UiDraw::Quad(DrawList2D& list, const glm::mat3& m, glm::vec2 min, glm::vec2 max, glm::vec4 color,
                  const std::shared_ptr<const Image>& texture, glm::vec2 uvMin, glm::vec2 uvMax) {
    if (color.w <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    auto base = static_cast<uint32_t>(list.vertices.size());
    // min is the bottom-left corner while uvMin is the picture's top-left, so the two lower
    // corners take uvMax.y.
    list.vertices.push_back({Apply(m, min), {uvMin.x, uvMax.y}, color});
    list.vertices.push_back({Apply(m, {max.x, min.y}), {uvMax.x, uvMax.y}, color});
    list.vertices.push_back({Apply(m, max), {uvMax.x, uvMin.y}, color});
    list.vertices.push_back({Apply(m, {min.x, max.y}), {uvMin.x, uvMin.y}, color});
    list.AddIndices(texture, {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiDraw::Fan(DrawList2D& list, const glm::mat3& m, const std::vector<glm::vec2>& points,
                 const std::vector<glm::vec2>& uvs, glm::vec4 color,
                 const std::shared_ptr<const Image>& texture) {
    if (color.w <= 0.0f || points.size() < 3 || uvs.size() != points.size()) return;
    auto base = static_cast<uint32_t>(list.vertices.size());
    for (size_t i = 0; i < points.size(); ++i)
        list.vertices.push_back({Apply(m, points[i]), uvs[i], color});
    // Five points give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), counted from base.
    for (uint32_t i = 1; i + 1 < points.size(); ++i)
        list.AddIndices(texture, {base, base + i, base + i + 1});
}

}  // namespace fl
