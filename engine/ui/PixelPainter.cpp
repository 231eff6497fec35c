/*
 * Rasterises shapes and laid-out text straight into an RGBA8 image in memory. Each shape method
 * turns its geometry into a bounding box and a function from pixel centre to coverage; Cover clips
 * the box, walks its pixels and passes the covered ones to Blend, which composites them over what
 * is there. Text takes its quads from TextLayout and samples their textures itself, but ends in
 * the same Blend. Nothing is queued, so later calls lie over earlier ones.
 */
#include "engine/ui/PixelPainter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/RichText.h"

namespace fl {

namespace {

// Coverage of a pixel from the signed distance of its centre to a shape's edge (negative inside).
float EdgeCoverage(float distance) {
    // The half pixel centres a one-pixel ramp on the edge: a centre exactly on it gives 0.5, one
    // 0.25 px inside gives 0.75.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Projects p onto the line through a and b and clamps the result to the segment, so past an end
// the distance is to that end point; this gives Line its round ends. A zero-length segment acts as
// a point, without a division by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Bilinear sample of an RGBA8 image at uv (v = 0 at the top row), clamped to its edges.
glm::vec4 Sample(const Image& image, glm::vec2 uv) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < image.ByteCount())
        return glm::vec4(0.0f);
    // Texel centres lie at half coordinates, hence the 0.5: in an image 4 wide, u = 0.5 gives fx =
    // 1.5, an even mix of columns 1 and 2.
    const float fx = uv.x * static_cast<float>(image.width) - 0.5f;
    const float fy = uv.y * static_cast<float>(image.height) - 0.5f;
    // A plain cast would round -0.5 up to 0 and leave a negative weight; floor gives column -1
    // with weight 0.5, which texel then clamps.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        const size_t i = image.Offset(x, y);
        return glm::vec4(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]) / 255.0f;
    };
    return glm::mix(glm::mix(texel(x0, y0), texel(x0 + 1, y0), tx),
                    glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx), ty);
}

}  // namespace

PixelPainter::PixelPainter(int width, int height, glm::vec4 background) {
    image_.width = std::max(width, 0);
    image_.height = std::max(height, 0);
    image_.rgba.resize(image_.ByteCount());
    const glm::vec4 c = glm::clamp(background, 0.0f, 1.0f) * 255.0f;
    for (size_t i = 0; i < image_.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            image_.rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(c[k]));
}

glm::vec4 PixelPainter::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return glm::vec4(0.0f);
    const size_t i = image_.Offset(x, y);
    return glm::vec4(image_.rgba[i], image_.rgba[i + 1], image_.rgba[i + 2], image_.rgba[i + 3]) / 255.0f;
}

// The pixel must lie inside the image, because its bytes are written without a check; Cover and
// Text clip before they call.
void PixelPainter::Blend(int x, int y, glm::vec4 colour, float coverage) {
    const float a = std::clamp(colour.w * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    const size_t i = image_.Offset(x, y);
    const glm::vec4 under = At(x, y);
    // The image stores straight colour, so the alpha-weighted sum is divided by the new alpha. Red
    // at 0.5 over opaque blue gives (0.5, 0, 0.5); over a transparent pixel it stays pure red with
    // alpha 0.5.
    const float outA = a + under.w * (1.0f - a);
    glm::vec3 out = outA > 0.0f ? (glm::vec3(colour) * a + glm::vec3(under) * under.w * (1.0f - a)) / outA
                                : glm::vec3(0.0f);
    out = glm::clamp(out, 0.0f, 1.0f);
    for (int k = 0; k < 3; ++k)
        image_.rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(out[k] * 255.0f));
    image_.rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255.0f));
}

template <class Coverage>
void PixelPainter::Cover(glm::vec2 min, glm::vec2 max, glm::vec4 colour, Coverage coverage) {
    // NaN would pass through the clamps below, and casting it to int is undefined.
    if (!Finite(min) || !Finite(max) || colour.w <= 0.0f) return;
    const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
    // Clamped while still float, so a coordinate beyond int's range is brought into the image
    // before the cast. Upper bounds are exclusive: max.x = 3.2 gives x1 = 4, and column 3 is the
    // last visited.
    const int x0 = static_cast<int>(std::clamp(std::floor(min.x), 0.0f, w));
    const int x1 = static_cast<int>(std::clamp(std::ceil(max.x), 0.0f, w));
    const int y0 = static_cast<int>(std::clamp(std::floor(min.y), 0.0f, h));
    const int y1 = static_cast<int>(std::clamp(std::ceil(max.y), 0.0f, h));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float c = coverage(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            if (c > 0.0f) Blend(x, y, colour, c);
        }
}

// Corners may come in any order. Coverage is overlap area, not distance: a box from x = 1.25 to 3
// covers 0.75 of column 1 and all of column 2.
void PixelPainter::FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour) {
    const glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    Cover(lo, hi, colour, [&](glm::vec2 p) {
        // Partial coverage along the edges: the overlap of the pixel's square with the box.
        const float cx = std::clamp(std::min(p.x + 0.5f, hi.x) - std::max(p.x - 0.5f, lo.x), 0.0f, 1.0f);
        const float cy = std::clamp(std::min(p.y + 0.5f, hi.y) - std::max(p.y - 0.5f, lo.y), 0.0f, 1.0f);
        return cx * cy;
    });
}

void PixelPainter::FrameRect(glm::vec2 min, glm::vec2 max, float width, glm::vec4 colour) {
    const glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    // The negated test also turns away a NaN width.
    if (!(width > 0.0f)) return;
    // At most half the shorter side, so opposite strips meet without crossing: on a 10 by 6 box a
    // width of 5 becomes 3. The side strips below fit between the top and bottom ones, since
    // overlap would lay a translucent colour twice in the corners.
    const float inner = std::min(width, std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f);
    FillRect(lo, {hi.x, lo.y + inner}, colour);
    FillRect({lo.x, hi.y - inner}, hi, colour);
    FillRect({lo.x, lo.y + inner}, {lo.x + inner, hi.y - inner}, colour);
    FillRect({hi.x - inner, lo.y + inner}, {hi.x, hi.y - inner}, colour);
}

void PixelPainter::FillCircle(glm::vec2 centre, float radius, glm::vec4 colour) {
    if (!(radius > 0.0f)) return;
    // The extra pixel leaves room for the soft edge, which reaches half a pixel past the radius.
    Cover(centre - radius - 1.0f, centre + radius + 1.0f, colour,
          [&](glm::vec2 p) { return EdgeCoverage(glm::length(p - centre) - radius); });
}

void PixelPainter::Ring(glm::vec2 centre, float radius, float width, glm::vec4 colour) {
    if (!(radius > 0.0f) || !(width > 0.0f)) return;
    const float reach = radius + width * 0.5f + 1.0f;
    Cover(centre - reach, centre + reach, colour, [&](glm::vec2 p) {
        // The stroke straddles the radius, and abs folds its two edges into one distance: with
        // radius 10 and width 4, points at 8 and 12 both get half coverage.
        return EdgeCoverage(std::abs(glm::length(p - centre) - radius) - width * 0.5f);
    });
}

void PixelPainter::Line(glm::vec2 from, glm::vec2 to, float width, glm::vec4 colour, float dash) {
    if (!(width > 0.0f) || !Finite(from) || !Finite(to)) return;
    const float length = glm::length(to - from);
    if (dash > 0.0f && length > dash) {
        const glm::vec2 step = (to - from) / length;
        // A picture never needs more dashes than it has pixels along the line.
        const float period = std::max(dash * 2.0f, length / 4096.0f);
        // With length 8 and dash 3 the period is 6, giving two dashes: 0 to 3, and 6 to 8, where
        // the line ends.
        const int dashes = static_cast<int>(std::ceil(length / period));
        for (int i = 0; i < dashes; ++i) {
            const float at = static_cast<float>(i) * period;
            // The call leaves dash at 0, so each piece is drawn solid and the recursion stops
            // there. Every piece has round ends that reach half the width into the gaps.
            Line(from + step * at, from + step * std::min(at + period * 0.5f, length), width, colour);
        }
        return;
    }
    const float r = width * 0.5f;
    Cover(glm::min(from, to) - r - 1.0f, glm::max(from, to) + r + 1.0f, colour,
          [&](glm::vec2 p) { return EdgeCoverage(SegmentDistance(p, from, to) - r); });
}

void PixelPainter::FillPolygon(const std::vector<glm::vec2>& corners, glm::vec4 colour) {
    if (corners.size() < 3) return;
    glm::vec2 lo(1e30f), hi(-1e30f);
    float area = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) {
        if (!Finite(corners[i])) return;
        lo = glm::min(lo, corners[i]);
        hi = glm::max(hi, corners[i]);
        const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        // Adds up to twice the signed area; the sign tells the turning order, and a sum near zero
        // means there is no inside to fill.
        area += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area) < 1e-6f) return;
    const float turn = area > 0.0f ? 1.0f : -1.0f;
    Cover(lo - 1.0f, hi + 1.0f, colour, [&](glm::vec2 p) {
        // Keeps the largest signed distance to the edges' lines, which is negative only when p is
        // inside all of them; that test needs a convex shape. In a square from 0 to 4, the point
        // (1, 2) gets -1 from its nearest side.
        float d = -1e30f;
        for (size_t i = 0; i < corners.size(); ++i) {
            const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            const glm::vec2 e = b - a;
            const float len = glm::length(e);
            // A repeated corner makes an edge without direction, and dividing by its length would
            // spoil d.
            if (len <= 0.0f) continue;
            const glm::vec2 outward = glm::vec2(e.y, -e.x) * turn / len;
            d = std::max(d, glm::dot(p - a, outward));
        }
        return EdgeCoverage(d);
    });
}

glm::vec2 PixelPainter::MeasureText(const std::string& text, const TextStyle& style,
                                    const SpriteAtlas* sprites) {
    TextLayout layout;
    layout.Build(RichText::Parse(text), style, {1e6f, 1e6f}, sprites);
    return layout.ContentSize();
}

glm::vec2 PixelPainter::Text(const std::string& text, glm::vec2 topLeft, glm::vec2 box,
                             const TextStyle& style, const SpriteAtlas* sprites) {
    if (!Finite(topLeft) || !Finite(box)) return glm::vec2(0.0f);
    TextLayout layout;
    layout.Build(RichText::Parse(text), style, box, sprites);
    for (const TextLayout::Quad& q : layout.Quads()) {
        if (q.texture >= layout.Textures().size()) continue;
        const Image* texture = layout.Textures()[q.texture].get();
        if (!texture) continue;
        // The layout's y runs up from the box's top; the picture's runs down.
        const glm::vec2 lo{topLeft.x + q.min.x, topLeft.y - q.max.y};
        // Flipping y swaps the ends: with topLeft.y = 100, a quad from y = -20 to -5 covers 105 to
        // 120 in the picture.
        const glm::vec2 hi{topLeft.x + q.max.x, topLeft.y - q.min.y};
        const glm::vec2 size = hi - lo;
        if (!(size.x > 0.0f) || !(size.y > 0.0f)) continue;
        const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
        const int x0 = static_cast<int>(std::clamp(std::floor(lo.x), 0.0f, w));
        const int x1 = static_cast<int>(std::clamp(std::ceil(hi.x), 0.0f, w));
        const int y0 = static_cast<int>(std::clamp(std::floor(lo.y), 0.0f, h));
        const int y1 = static_cast<int>(std::clamp(std::ceil(hi.y), 0.0f, h));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const glm::vec2 t = (p - lo) / size;
                // Rounding outward takes in pixels whose centres lie off the quad; sampling for
                // them would reach outside its part of the texture.
                if (t.x < 0.0f || t.y < 0.0f || t.x > 1.0f || t.y > 1.0f) continue;
                const glm::vec4 texel = Sample(*texture, glm::mix(q.uvMin, q.uvMax, t));
                // The texel tints the colour and its alpha goes in as coverage, so Blend
                // multiplies it with the quad's own alpha.
                Blend(x, y, glm::vec4(glm::vec3(q.color) * glm::vec3(texel), q.color.w), texel.w);
            }
    }
    return layout.ContentSize();
}

std::vector<uint8_t> PixelPainter::EncodePng() const {
    std::vector<uint8_t> bytes;
    if (image_.width <= 0 || image_.height <= 0) return bytes;
    // The lambda captures nothing so that it converts to the plain function pointer the writer
    // takes; the vector travels through context instead.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(data);
        out->insert(out->end(), begin, begin + std::max(size, 0));
    };
    // Rows are packed, so the stride is four bytes a pixel. A failed write drops any bytes already
    // appended.
    if (!stbi_write_png_to_func(append, &bytes, image_.width, image_.height, 4, image_.rgba.data(),
                                image_.width * 4))
        bytes.clear();
    return bytes;
}

}  // namespace fl
