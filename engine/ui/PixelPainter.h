#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/ui/TextLayout.h"

namespace fl {

class SpriteAtlas;

// Draws flat, anti-aliased shapes and rich text (with its inline icons) into a CPU image, for pictures
// made without a GL context. Pixel coordinates, y down, the image's top-left pixel's centre at
// (0.5, 0.5); colours are straight RGBA in 0..1 laid over what is there. Anything partly or wholly off
// the image is clipped; degenerate sizes draw nothing.
class PixelPainter {
  public:
    PixelPainter(int width, int height, glm::vec4 background);

    const Image& Picture() const { return image_; }
    glm::vec4 At(int x, int y) const;  // off the image: transparent black

    void FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour);
    void FrameRect(glm::vec2 min, glm::vec2 max, float width, glm::vec4 colour);
    void FillCircle(glm::vec2 centre, float radius, glm::vec4 colour);
    void Ring(glm::vec2 centre, float radius, float width, glm::vec4 colour);
    // A line with round ends; `dash` > 0 draws it in dashes of that length with gaps as long.
    void Line(glm::vec2 from, glm::vec2 to, float width, glm::vec4 colour, float dash = 0.0f);
    // A convex polygon, corners in either turning order.
    void FillPolygon(const std::vector<glm::vec2>& corners, glm::vec4 colour);
    // Rich text (RichText's tags, icons from `sprites`) laid out in the box whose top-left is `topLeft`;
    // returns the size the text took.
    glm::vec2 Text(const std::string& text, glm::vec2 topLeft, glm::vec2 box, const TextStyle& style,
                   const SpriteAtlas* sprites);
    glm::vec2 MeasureText(const std::string& text, const TextStyle& style, const SpriteAtlas* sprites);

    // The picture as PNG bytes; empty when there is nothing to encode.
    std::vector<uint8_t> EncodePng() const;

  private:
    // Lays `colour` over every pixel of the box (clipped to the image) by the coverage the shape gives
    // its centre.
    template <class Coverage>
    void Cover(glm::vec2 min, glm::vec2 max, glm::vec4 colour, Coverage coverage);
    void Blend(int x, int y, glm::vec4 colour, float coverage);

    Image image_;
};

}  // namespace fl
