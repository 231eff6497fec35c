/*
 * Turns a TrueType file into one white image with glyph coverage in alpha, plus the metrics and
 * kerning needed to lay out text from it. Loading rasterises every glyph first, packs each shape
 * and its grown outline into rows, and creates the image once the packed height is known; texture
 * coordinates depend on that height, so they come last. The shared faces are baked behind a once
 * flag and fall back to a blank face. Lookups afterwards read the finished tables and need no font
 * data.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/RegularFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace fl {

namespace {
constexpr uintmax_t kMaxFontBytes = 64u << 20;

constexpr int kAtlasWidth = 1024;
// The empty texel between boxes keeps linear filtering from picking up a neighbouring glyph's
// edge.
constexpr int kPadding = 1;

// Printable ASCII, then Latin-1 from 160, skipping the control codes 127 to 159, then single
// symbols. A character missing here is never baked, so Find falls back for it.
std::vector<uint32_t> Codepoints() {
    std::vector<uint32_t> out;
    for (uint32_t c = 32; c < 127; ++c)
        out.push_back(c);
    for (uint32_t c = 160; c < 256; ++c)
        out.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                       0x2191u, 0x2193u, 0x2605u, 0x2606u})
        out.push_back(c);
    return out;
}

// Rows of boxes, left to right, a new row when the width is used up.
class ShelfPacker {
  public:
    // Expects boxes at most 1022 wide, the row less its padding on both sides. With x_ at 1000, a
    // box 30 wide would reach 1031, past 1024, so it starts a new row at x 1, below the tallest
    // box of the old one.
    glm::ivec2 Place(glm::ivec2 size) {
        if (x_ + size.x + kPadding > kAtlasWidth) {
            x_ = kPadding;
            y_ += rowHeight_ + kPadding;
            rowHeight_ = 0;
        }
        glm::ivec2 at{x_, y_};
        x_ += size.x + kPadding;
        rowHeight_ = std::max(rowHeight_, size.y);
        return at;
    }
    // Final once the last box is placed, so the image cannot be sized earlier.
    int Height() const { return y_ + rowHeight_ + kPadding; }

  private:
    int x_ = kPadding;
    int y_ = kPadding;
    int rowHeight_ = 0;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;

    size_t Count() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    }
};

// Every covered pixel spreads its coverage over a disc: a soft, round outline.
Bitmap Grow(const Bitmap& src, int radius) {
    // The result is larger by the radius on all four sides, so its top-left lies that far up and
    // left of the source's. An empty source still gives a transparent square: 8 by 8 for radius 4.
    Bitmap out;
    out.width = src.width + 2 * radius;
    out.height = src.height + 2 * radius;
    out.alpha.assign(out.Count(), 0);
    std::vector<glm::ivec2> disc;
    // The extra radius in the limit rounds the disc off. For radius 4 the limit is 20, so (4, 2)
    // at 20 and (3, 3) at 18 are in, while (4, 3) at 25 is out.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius + radius) disc.push_back({dx, dy});
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            uint8_t a = src.alpha[src.Index(x, y)];
            if (!a) continue;
            for (glm::ivec2 d : disc) {
                uint8_t& o = out.alpha[out.Index(x + radius + d.x, y + radius + d.y)];
                // The maximum, not a sum, keeps the soft edge values and cannot overflow the byte.
                o = std::max(o, a);
            }
        }
    return out;
}

// Never null. The system folder is tried when the content folder has no such file; a file that
// exists but fails to load goes straight to the blank face.
std::shared_ptr<const FontAtlas> LoadOrBlank(const char* fileName) {
    std::filesystem::path file = DataFolder::ContentPath() / "fonts" / fileName;
    if (!std::filesystem::exists(file))
        file = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / fileName;
    if (auto font = FontAtlas::Load(file)) return font;
    return FontAtlas::Blank();
}

}  // namespace

// Threads arriving during the first call wait for the bake, then all share the same atlas.
std::shared_ptr<const FontAtlas> FontAtlas::Regular() {
    static std::once_flag once;
    static std::shared_ptr<const FontAtlas> font;
    std::call_once(once, [] { font = LoadOrBlank("DejaVuSans.ttf"); });
    return font;
}

std::shared_ptr<const FontAtlas> FontAtlas::Bold() {
    static std::once_flag once;
    static std::shared_ptr<const FontAtlas> font;
    std::call_once(once, [] { font = LoadOrBlank("DejaVuSans-Bold.ttf"); });
    return font;
}

std::shared_ptr<FontAtlas> FontAtlas::Blank() {
    auto font = std::make_shared<FontAtlas>();
    auto image = std::make_shared<Image>();
    image->width = image->height = 1;
    image->rgba = {255, 255, 255, 0};
    font->texture_ = image;
    return font;
}

std::shared_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file) {
    std::string bytes;
    const RegularFile::Result read = RegularFile::Read(file, bytes, kMaxFontBytes);
    if (!read.Ok()) {
        Log::Error("[FontAtlas] cannot read the font " + read.Error());
        return nullptr;
    }
    // stb_truetype keeps pointers into this buffer instead of copying it, so it must live until
    // the kerning loop at the end.
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    stbtt_fontinfo info;
    // stb is given no length to check against, so data shorter than a 12-byte font header is
    // turned away before the call.
    const int offset = data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (data.empty() || offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        Log::Error("[FontAtlas] cannot read the font " + file.string() +
                   (data.empty() ? ": the file is empty" : ": not a TrueType font"));
        return nullptr;
    }

    auto font = std::make_shared<FontAtlas>();
    // Chosen so that ascent minus descent comes to 64 pixels; every font unit below is multiplied
    // by it.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * scale;
    font->descent_ = static_cast<float>(descent) * scale;
    font->lineGap_ = static_cast<float>(gap) * scale;

    struct Baked {
        uint32_t codepoint;
        Bitmap fill, outline;
        glm::ivec2 box0;  // bitmap top-left relative to the pen, y down
        glm::ivec2 fillAt, outlineAt;
        float advance;
    };
    std::vector<Baked> baked;
    ShelfPacker packer;
    for (uint32_t cp : Codepoints()) {
        int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 is the font's missing-glyph box. Skipping it lets Find substitute '?', while a
        // space is kept for its advance.
        if (index == 0 && cp != ' ') continue;
        Baked b;
        b.codepoint = cp;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
        b.advance = static_cast<float>(advance) * scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        b.box0 = {x0, y0};
        b.fill.width = std::max(0, x1 - x0);
        b.fill.height = std::max(0, y1 - y0);
        b.fill.alpha.assign(b.fill.Count(), 0);
        // A space has an empty box, so there is nothing to rasterise, yet it still gets an entry.
        if (b.fill.width > 0 && b.fill.height > 0)
            stbtt_MakeGlyphBitmap(&info, b.fill.alpha.data(), b.fill.width, b.fill.height, b.fill.width,
                                  scale, scale, index);
        b.outline = Grow(b.fill, kOutlineRadius);
        b.fillAt = packer.Place({b.fill.width, b.fill.height});
        b.outlineAt = packer.Place({b.outline.width, b.outline.height});
        baked.push_back(std::move(b));
    }

    auto image = std::make_shared<Image>();
    image->width = kAtlasWidth;
    image->height = packer.Height();
    image->rgba.assign(image->ByteCount(), 0);
    // Transparent texels are white too, so filtering at a glyph's edge does not blend in black.
    for (size_t i = 0; i < image->rgba.size(); i += 4)
        image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;
    auto blit = [&](const Bitmap& bm, glm::ivec2 at) {
        for (int y = 0; y < bm.height; ++y)
            for (int x = 0; x < bm.width; ++x)
                image->rgba[image->Offset(at.x + x, at.y + y) + 3] = bm.alpha[bm.Index(x, y)];
    };
    glm::vec2 texel(1.0f / static_cast<float>(image->width), 1.0f / static_cast<float>(image->height));
    for (const Baked& b : baked) {
        blit(b.fill, b.fillAt);
        blit(b.outline, b.outlineAt);
        Glyph g;
        g.advance = b.advance;
        // stb's y points down and Glyph's up, hence the sign: a top at -45 becomes 45 above the
        // baseline.
        g.offset = {static_cast<float>(b.box0.x), static_cast<float>(-b.box0.y)};
        g.size = {static_cast<float>(b.fill.width), static_cast<float>(b.fill.height)};
        g.uvMin = glm::vec2(b.fillAt) * texel;
        g.uvMax = glm::vec2(b.fillAt + glm::ivec2(b.fill.width, b.fill.height)) * texel;
        // The grown bitmap starts 4 further left and 4 higher: (3, 45) becomes (-1, 49).
        g.outlineOffset = g.offset + glm::vec2(-kOutlineRadius, kOutlineRadius);
        g.outlineSize = {static_cast<float>(b.outline.width), static_cast<float>(b.outline.height)};
        g.outlineUvMin = glm::vec2(b.outlineAt) * texel;
        g.outlineUvMax = glm::vec2(b.outlineAt + glm::ivec2(b.outline.width, b.outline.height)) * texel;
        font->glyphs_[b.codepoint] = g;
    }
    font->texture_ = image;

    // One row of 96 per left character, filled now because the font data is gone after this
    // function.
    font->asciiKerning_.assign(size_t{96} * 96, 0.0f);
    for (int a = 32; a < 128; ++a)
        for (int b = 32; b < 128; ++b)
            font->asciiKerning_[static_cast<size_t>((a - 32) * 96 + b - 32)] =
                static_cast<float>(stbtt_GetCodepointKernAdvance(&info, a, b)) * scale;
    return font;
}

// The pointer refers into this atlas, so it must not outlive it.
const Glyph* FontAtlas::Find(uint32_t codepoint) const {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
    if (auto it = glyphs_.find('?'); it != glyphs_.end()) return &it->second;
    return nullptr;
}

float FontAtlas::Advance(uint32_t codepoint) const {
    if (const Glyph* g = Find(codepoint)) return g->advance;
    return kBakeSize * 0.55f;  // a blank face still takes room
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
    // The range checks come before the unsigned subtraction below, which would wrap for codes
    // under 32. For 'A' (65) and 'V' (86) the index is 33 * 96 + 54 = 3222.
    if (asciiKerning_.empty() || left < 32 || left >= 128 || right < 32 || right >= 128) return 0.0f;
    return asciiKerning_[static_cast<size_t>((left - 32) * 96 + right - 32)];
}

}  // namespace fl
