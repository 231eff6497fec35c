#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Image.h"

namespace fl {

// Textured, coloured triangles in window pixels (origin bottom-left, y up) drawn over the 3D scene in
// the order added. The UI fills one every frame; the renderer draws it. A null texture means plain colour.
struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;  // 0..1, v = 0 at the top row of the image
    glm::vec4 color;
};

struct DrawBatch2D {
    std::shared_ptr<const Image> texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList2D {
  public:
    // A quad from min to max (pixels) with uvs from uvMin (top-left of the picture) to uvMax.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec4 color,
                 const std::shared_ptr<const Image>& texture = nullptr, glm::vec2 uvMin = {0, 0},
                 glm::vec2 uvMax = {1, 1}) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({{min.x, min.y}, {uvMin.x, uvMax.y}, color});
        vertices.push_back({{max.x, min.y}, {uvMax.x, uvMax.y}, color});
        vertices.push_back({{max.x, max.y}, {uvMax.x, uvMin.y}, color});
        vertices.push_back({{min.x, max.y}, {uvMin.x, uvMin.y}, color});
        AddIndices(texture, {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Indices relative to the vertices already added.
    void AddIndices(const std::shared_ptr<const Image>& texture, std::initializer_list<uint32_t> idx) {
        if (batches.empty() || batches.back().texture != texture)
            batches.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
        indices.insert(indices.end(), idx);
        batches.back().indexCount += static_cast<uint32_t>(idx.size());
    }
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    bool Empty() const { return indices.empty(); }

    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch2D> batches;
};

}  // namespace fl
