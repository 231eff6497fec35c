/*
 * Turns rich-text runs into textured quads in several passes over one flat list of items. Build
 * expands the runs into glyphs, sprites and breaks with their advances, cuts the list into lines
 * while giving each item its x, measures the height of each line, and places the quads last, once
 * the widths and total height that alignment needs are known. Lines refer to items by index, so
 * the list must not change after line breaking has begun.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/SpriteAtlas.h"

namespace fl {

namespace {

// One placed element. x is measured from the start of the item's line, before alignment; font
// stays null for sprites and breaks.
struct Item {
    enum class Kind { Glyph, Sprite, Break };
    Kind kind = Kind::Glyph;
    uint32_t codepoint = 0;
    const FontAtlas* font = nullptr;
    const Sprite* sprite = nullptr;
    float size = 0.0f;
    glm::vec4 color{1.0f};
    float advance = 0.0f;
    float x = 0.0f;
};

// Covers the items from begin up to but not including end. The break or space that ended a line
// belongs to no line.
struct Line {
    size_t begin = 0, end = 0;
    float width = 0.0f;
    float breakSize = 0.0f;  // size of an empty line
};

constexpr float kSpriteHeight = 0.95f;  // of the font size
constexpr float kSpriteDrop = 0.45f;    // of the descent, below the baseline
constexpr float kSpriteGap = 0.06f;

bool IsSpace(const Item& i) {
    return i.kind == Item::Kind::Glyph && (i.codepoint == ' ' || i.codepoint == 0xA0);
}

}  // namespace

// Appends to out without clearing it. A byte that does not start a complete sequence becomes
// U+FFFD and decoding resumes at the very next byte, so the loop moves forward on bad input too.
void TextLayout::DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many bytes follow: 0xE2 >> 4 is 14, so two do. A
        // stray continuation byte such as 0x82 matches no pattern and gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 2) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

// Returns the texture's index, adding it on first use, so quads that share an image share an
// index.
uint8_t TextLayout::TextureIndex(const std::shared_ptr<const Image>& texture) {
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i] == texture) return static_cast<uint8_t>(i);
    textures_.push_back(texture);
    return static_cast<uint8_t>(textures_.size() - 1);
}

void TextLayout::Build(const std::vector<RichRun>& runs, const TextStyle& style, glm::vec2 box,
                       const SpriteAtlas* sprites) {
    quads_.clear();
    textures_.clear();
    missing_.clear();
    const FontAtlas* regular = FontAtlas::Regular().get();
    const FontAtlas* bold = FontAtlas::Bold().get();
    const float base = std::max(0.0f, style.fontSize);

    std::vector<Item> items;
    std::vector<uint32_t> codepoints;
    auto addText = [&](std::string_view text, const FontAtlas* font, float size, glm::vec4 color) {
        codepoints.clear();
        DecodeUtf8(text, codepoints);
        for (uint32_t cp : codepoints) {
            Item it;
            it.codepoint = cp;
            it.font = font;
            it.size = size;
            it.color = color;
            float s = size / FontAtlas::kBakeSize;
            it.advance = font->Advance(cp) * s;
            // Kerning changes the previous glyph's advance, so it has to be settled before line
            // breaking reads the advances. Neighbours that differ in font or size, or have a
            // sprite or break between them, get none.
            if (!items.empty() && items.back().kind == Item::Kind::Glyph && items.back().font == font &&
                items.back().size == size)
                items.back().advance += font->Kerning(items.back().codepoint, cp) * s;
            items.push_back(it);
        }
    };
    for (const RichRun& run : runs) {
        float size = run.sizeIsAbsolute ? run.size : run.size * base;
        const FontAtlas* font = (run.bold || style.bold) ? bold : regular;
        // A run's colour replaces the style's, but the alphas multiply: 0.5 in a style at 0.5
        // gives 0.25.
        glm::vec4 color =
            run.color ? glm::vec4(glm::vec3(*run.color), run.color->w * style.color.w) : style.color;
        if (run.kind == RichRun::Kind::LineBreak) {
            Item it;
            it.kind = Item::Kind::Break;
            it.size = size;
            items.push_back(it);
        } else if (run.kind == RichRun::Kind::Sprite) {
            const Sprite* sprite = sprites ? sprites->Find(run.text) : nullptr;
            // The height is a divisor below, so a sprite without one is handled like an unknown
            // name.
            if (!sprite || sprite->size.y <= 0.0f) {
                missing_.push_back(run.text);
                addText(run.source, font, size, color);
                continue;
            }
            Item it;
            it.kind = Item::Kind::Sprite;
            it.sprite = sprite;
            it.size = size;
            it.color = glm::vec4(1, 1, 1, style.color.w);
            // The width follows from the picture's proportions: 64 by 32 pixels at font size 40
            // gives a height of 38, a width of 76 and, with the gap of 2.4, an advance of 78.4.
            it.advance = size * kSpriteHeight * sprite->size.x / sprite->size.y + size * kSpriteGap;
            items.push_back(it);
        } else {
            addText(run.text, font, size, color);
        }
    }

    // Break into lines.
    std::vector<Line> lines;
    size_t lineStart = 0;
    float x = 0.0f;
    long lastSpace = -1;
    auto close = [&](size_t end, float width, float breakSize) {
        lines.push_back({lineStart, end, width, breakSize});
    };
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.kind == Item::Kind::Break) {
            close(i, x, it.size);
            lineStart = i + 1;
            x = 0.0f;
            lastSpace = -1;
            continue;
        }
        // The first item of a line stays there even when it is wider than the box, since moving it
        // down would gain nothing. Spaces may hang over the edge without causing a break.
        if (style.wrap && x + it.advance > box.x && i > lineStart && !IsSpace(it)) {
            // Moves the unfinished word to a new line. With letters 30 wide, a space of 10 and a
            // box of 100, "ab cd" overflows at d: the line closes at the space with width 60, c
            // shifts from 70 to 0, and x drops from 100 to 30, where d goes.
            if (lastSpace >= static_cast<long>(lineStart)) {
                auto space = static_cast<size_t>(lastSpace);
                close(space, items[space].x, it.size);
                lineStart = space + 1;
                float shift = lineStart < i ? items[lineStart].x : x;
                for (size_t j = lineStart; j < i; ++j)
                    items[j].x -= shift;
                x -= shift;
            } else {
                close(i, x, it.size);
                // Without a space to break at, the word is cut just before the item that
                // overflows.
                lineStart = i;
                x = 0.0f;
            }
            lastSpace = -1;
        }
        it.x = x;
        x += it.advance;
        if (IsSpace(it)) lastSpace = static_cast<long>(i);
    }
    // The last line is closed even when it holds nothing, so empty text counts as one line and a
    // trailing break adds a blank one, both with the height of the base font size.
    close(items.size(), x, base);

    // Vertical metrics per line.
    struct Metrics {
        float ascent, descent;
    };
    std::vector<Metrics> metrics;
    float total = 0.0f;
    for (const Line& line : lines) {
        Metrics m{0.0f, 0.0f};
        bool any = false;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            float s = it.size / FontAtlas::kBakeSize;
            const FontAtlas* f = it.font ? it.font : regular;
            // Descents lie below the baseline and are negative, hence min here and ascent minus
            // descent for the height.
            m.ascent = std::max(m.ascent, f->Ascent() * s);
            m.descent = std::min(m.descent, f->Descent() * s);
            // The top of a sprite is its height less the part that drops below the baseline,
            // matching where its quad is placed later.
            if (it.kind == Item::Kind::Sprite)
                m.ascent = std::max(m.ascent, it.size * kSpriteHeight + regular->Descent() * s * kSpriteDrop);
            any = true;
        }
        if (!any) {
            float s = line.breakSize / FontAtlas::kBakeSize;
            m = {regular->Ascent() * s, regular->Descent() * s};
        }
        metrics.push_back(m);
        total += (m.ascent - m.descent) * style.lineSpacing;
    }

    float width = 0.0f;
    for (const Line& l : lines)
        width = std::max(width, l.width);
    contentSize_ = {width, total};
    lineCount_ = static_cast<int>(lines.size());

    // Emit quads: sprites first (they share a texture with panel backgrounds, so the batch goes on),
    // then all outlines so that no outline covers a neighbouring letter, then the letters.
    float top = -(box.y - total) * (1.0f - style.alignment.y);
    std::vector<Quad> icons, fills;
    float y = top;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float baseline = y - metrics[l].ascent * style.lineSpacing;
        float left = (box.x - line.width) * style.alignment.x;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            glm::vec2 pen{left + it.x, baseline};
            if (it.kind == Item::Kind::Sprite) {
                float h = it.size * kSpriteHeight;
                float w = h * it.sprite->size.x / it.sprite->size.y;
                float bottom = baseline + regular->Descent() * it.size / FontAtlas::kBakeSize * kSpriteDrop;
                icons.push_back({{pen.x, bottom},
                                 {pen.x + w, bottom + h},
                                 it.sprite->uvMin,
                                 it.sprite->uvMax,
                                 it.color,
                                 TextureIndex(it.sprite->texture)});
                continue;
            }
            const Glyph* g = it.font->Find(it.codepoint);
            // Nothing is drawn for these, but their advance has already moved the items after
            // them.
            if (!g || g->size.x <= 0.0f || IsSpace(it)) continue;
            float s = it.size / FontAtlas::kBakeSize;
            uint8_t tex = TextureIndex(it.font->Texture());
            if (style.outline) {
                // The outline also takes the letter's alpha, so both fade together.
                glm::vec4 oc(glm::vec3(style.outlineColor), style.outlineColor.w * it.color.w);
                // The offset leads from the pen to the picture's top-left with y up, so the bottom
                // edge is the offset less the height.
                glm::vec2 omn =
                    pen + glm::vec2(g->outlineOffset.x, g->outlineOffset.y - g->outlineSize.y) * s;
                glm::vec2 omx =
                    pen + glm::vec2(g->outlineOffset.x + g->outlineSize.x, g->outlineOffset.y) * s;
                quads_.push_back({omn, omx, g->outlineUvMin, g->outlineUvMax, oc, tex});
            }
            glm::vec2 mn = pen + glm::vec2(g->offset.x, g->offset.y - g->size.y) * s;
            glm::vec2 mx = pen + glm::vec2(g->offset.x + g->size.x, g->offset.y) * s;
            fills.push_back({mn, mx, g->uvMin, g->uvMax, it.color, tex});
        }
        y -= (metrics[l].ascent - metrics[l].descent) * style.lineSpacing;
    }
    // Up to here quads_ holds only outlines; putting the sprites before them and the letters after
    // gives the drawing order.
    quads_.insert(quads_.begin(), icons.begin(), icons.end());
    quads_.insert(quads_.end(), fills.begin(), fills.end());
}

}  // namespace fl
