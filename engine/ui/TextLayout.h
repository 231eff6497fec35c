#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/ui/RichText.h"

namespace fl {

class FontAtlas;
class SpriteAtlas;

struct TextStyle {
    float fontSize = 40.0f;  // canvas units
    glm::vec4 color{1.0f};
    glm::vec2 alignment{0.0f, 1.0f};  // x: 0 left … 1 right; y: 0 bottom … 1 top
    bool wrap = false;
    bool bold = false;
    float lineSpacing = 1.0f;
    bool outline = false;
    glm::vec4 outlineColor{0.08f, 0.07f, 0.06f, 1.0f};  // the rim is a sixteenth of the font size
};

// Places the glyphs and inline sprites of parsed rich text in a box: lines broken at line breaks and,
// when wrapping, at spaces; sprites sized to the text around them and sitting on its baseline.
// Coordinates run from the box's top-left corner, x right, y up (so lines have negative y).
class TextLayout {
  public:
    struct Quad {
        glm::vec2 min, max;
        glm::vec2 uvMin, uvMax;  // uvMin is the picture's top-left
        glm::vec4 color;
        uint8_t texture;  // index into Textures()
    };

    // Sprites whose name the atlas does not know are shown as their tag's text.
    void Build(const std::vector<RichRun>& runs, const TextStyle& style, glm::vec2 box,
               const SpriteAtlas* sprites);

    const std::vector<Quad>& Quads() const { return quads_; }  // sprites, outlines, then letters
    const std::vector<std::shared_ptr<const Image>>& Textures() const { return textures_; }
    glm::vec2 ContentSize() const { return contentSize_; }
    int LineCount() const { return lineCount_; }
    // Unknown sprite names met by the last Build.
    const std::vector<std::string>& MissingSprites() const { return missing_; }

    static void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

  private:
    uint8_t TextureIndex(const std::shared_ptr<const Image>& texture);

    std::vector<Quad> quads_;
    std::vector<std::shared_ptr<const Image>> textures_;
    std::vector<std::string> missing_;
    glm::vec2 contentSize_{0.0f};
    int lineCount_ = 0;
};

}  // namespace fl
