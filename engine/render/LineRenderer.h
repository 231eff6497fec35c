#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"

namespace fl {

// A polyline of world points drawn as a flat ribbon turned towards the camera, in one unlit colour.
class LineRenderer : public Component, public Renderable {
  public:
    LineRenderer();

    void SetPositions(std::vector<glm::vec3> positions);
    const std::vector<glm::vec3>& Positions() const { return positions_; }
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = std::max(width, 0.0f); }
    Material& GetMaterial() { return material_; }

    // The ribbon as seen from `eye`: two corners per point, offset sideways by half the width.
    void BuildRibbon(const glm::vec3& eye, Mesh& out) const;
    void CollectDraws(RenderQueue& queue) override;

  private:
    std::vector<glm::vec3> positions_;
    float width_ = 0.1f;
    Material material_;
    std::shared_ptr<Mesh> ribbon_;
};

}  // namespace fl
