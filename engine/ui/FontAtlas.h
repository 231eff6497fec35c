#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"

namespace fl {

// Where one baked glyph lies in the atlas. Offsets and sizes are in baked pixels relative to the pen on
// the baseline, y up; `outline*` is the same glyph grown by the outline radius.
struct Glyph {
    glm::vec2 offset{0.0f};  // top-left corner of the bitmap
    glm::vec2 size{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::vec2 outlineOffset{0.0f};
    glm::vec2 outlineSize{0.0f};
    glm::vec2 outlineUvMin{0.0f}, outlineUvMax{0.0f};
    float advance = 0.0f;
};

// A TrueType font baked once into a CPU image (white, coverage in alpha) with a grown copy of every
// glyph for dark outlines. Baked large (64 px) so that HUD sizes scale down crisply. Latin-1 plus a few
// punctuation marks; other characters draw as '?'.
class FontAtlas {
  public:
    static constexpr float kBakeSize = 64.0f;
    static constexpr int kOutlineRadius = 4;

    // The game's two faces (DejaVu Sans and Sans Bold from the content folder), baked on first use.
    // When a font file cannot be read the error is logged and a blank face that still measures text
    // is returned, so labels lay out and nothing crashes.
    static std::shared_ptr<const FontAtlas> Regular();
    static std::shared_ptr<const FontAtlas> Bold();

    // Null (and a logged error naming the file) when the file is missing or not a font.
    static std::shared_ptr<FontAtlas> Load(const std::filesystem::path& file);
    static std::shared_ptr<FontAtlas> Blank();

    const Glyph* Find(uint32_t codepoint) const;  // falls back to '?', null only for a blank face
    float Advance(uint32_t codepoint) const;      // baked pixels
    float Kerning(uint32_t left, uint32_t right) const;
    float Ascent() const { return ascent_; }    // baked pixels above the baseline
    float Descent() const { return descent_; }  // below the baseline, negative
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }
    const std::shared_ptr<const Image>& Texture() const { return texture_; }
    bool IsBlank() const { return glyphs_.empty(); }

  private:
    float ascent_ = kBakeSize * 0.76f;
    float descent_ = -kBakeSize * 0.24f;
    float lineGap_ = 0.0f;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<float> asciiKerning_;  // 96 × 96 pairs of printable ASCII
    std::shared_ptr<const Image> texture_;
};

}  // namespace fl
