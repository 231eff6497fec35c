#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Image.h"

namespace fl {

// A picture inside an atlas image. `border` (left, bottom, right, top, in pixels) marks the parts that
// keep their size when the sprite is stretched as nine slices.
struct Sprite {
    std::shared_ptr<const Image> texture;
    glm::vec2 uvMin{0.0f};  // top-left, v = 0 at the image's top row
    glm::vec2 uvMax{1.0f};
    glm::vec2 size{0.0f};  // pixels
    glm::vec4 border{0.0f};
};

}  // namespace fl
