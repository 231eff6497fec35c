#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace fl {

// Puts shapes given in a rectangle's local units into a draw list, through its local-to-screen matrix.
class UiDraw {
  public:
    // An axis-aligned quad in local units (it may turn on screen).
    static void Quad(DrawList2D& list, const glm::mat3& toScreen, glm::vec2 min, glm::vec2 max,
                     glm::vec4 color, const std::shared_ptr<const Image>& texture, glm::vec2 uvMin,
                     glm::vec2 uvMax);
    // A convex fan around points[0]; uvs follow the points.
    static void Fan(DrawList2D& list, const glm::mat3& toScreen, const std::vector<glm::vec2>& points,
                    const std::vector<glm::vec2>& uvs, glm::vec4 color,
                    const std::shared_ptr<const Image>& texture);
};

}  // namespace fl
