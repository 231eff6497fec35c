#include "engine/ui/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

namespace fl {

namespace {

glm::vec4 Hex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, 1.0f};
}

// A shape as a signed distance in pixels (negative inside), in cell coordinates with y down. A plain
// value: unions and turned shapes hold their parts, so icons are trees of values, not of closures.
struct Shape {
    enum class Kind { Circle, Ring, Box, Segment, Polygon, Union, Turned };
    Kind kind = Kind::Circle;
    glm::vec2 a{0.0f};               // circle, ring, box: centre; segment: start; turned: centre of the turn
    glm::vec2 b{0.0f};               // box: half size; segment: end; turned: where the centre goes
    float radius = 0.0f;             // circle, ring, segment: radius; box: corner radius
    float width = 0.0f;              // ring: line width
    float degrees = 0.0f;            // box, turned: rotation
    std::vector<glm::vec2> corners;  // polygon: convex, clockwise on screen
    std::vector<Shape> parts;        // union: the parts; turned: the one shape turned

    float Distance(glm::vec2 p) const;
};

glm::vec2 Rotate(glm::vec2 d, float degrees) {
    const float a = glm::radians(degrees);
    return {d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a)};
}

float Shape::Distance(glm::vec2 p) const {
    switch (kind) {
        case Kind::Circle:
            return glm::length(p - a) - radius;
        case Kind::Ring:
            return std::abs(glm::length(p - a) - radius) - width * 0.5f;
        case Kind::Box: {
            const glm::vec2 q = glm::abs(Rotate(p - a, degrees)) - b + glm::vec2(radius);
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        }
        case Kind::Segment: {
            const glm::vec2 pa = p - a, ba = b - a;
            const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
            return glm::length(pa - ba * h) - radius;
        }
        case Kind::Polygon: {
            float d = -1e9f;
            for (size_t i = 0; i < corners.size(); ++i) {
                const glm::vec2 from = corners[i], to = corners[(i + 1) % corners.size()];
                const glm::vec2 e = glm::normalize(to - from);
                const glm::vec2 outward{e.y, -e.x};
                d = std::max(d, glm::dot(p - from, outward));
            }
            return d;
        }
        case Kind::Union: {
            float d = 1e9f;
            for (const Shape& part : parts)
                d = std::min(d, part.Distance(p));
            return d;
        }
        case Kind::Turned:
            return parts.empty() ? 1e9f : parts.front().Distance(a + Rotate(p - b, degrees));
    }
    return 1e9f;
}

Shape Circle(glm::vec2 c, float r) {
    Shape s;
    s.a = c;
    s.radius = r;
    return s;
}
Shape Ring(glm::vec2 c, float r, float width) {
    Shape s = Circle(c, r);
    s.kind = Shape::Kind::Ring;
    s.width = width;
    return s;
}
Shape Box(glm::vec2 c, glm::vec2 half, float radius = 0.0f, float degrees = 0.0f) {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.a = c;
    s.b = half;
    s.radius = radius;
    s.degrees = degrees;
    return s;
}
Shape Segment(glm::vec2 a, glm::vec2 b, float r) {
    Shape s;
    s.kind = Shape::Kind::Segment;
    s.a = a;
    s.b = b;
    s.radius = r;
    return s;
}
// Convex polygon, corners listed clockwise on screen (y down).
Shape Polygon(std::vector<glm::vec2> corners) {
    Shape s;
    s.kind = Shape::Kind::Polygon;
    s.corners = std::move(corners);
    return s;
}
Shape Union(std::vector<Shape> parts) {
    Shape s;
    s.kind = Shape::Kind::Union;
    s.parts = std::move(parts);
    return s;
}
// The same shape turned about `center` and moved to `to`.
Shape Turned(Shape shape, glm::vec2 center, float degrees, glm::vec2 to) {
    Shape s;
    s.kind = Shape::Kind::Turned;
    s.a = center;
    s.b = to;
    s.degrees = degrees;
    s.parts.push_back(std::move(shape));
    return s;
}

struct Layer {
    Shape shape;
    glm::vec4 color;
};

struct Icon {
    std::string name;
    std::vector<Layer> layers;
    float rim = 3.0f;  // dark outline width around the union of the layers
};

const glm::vec4 kRim = Hex(0x2A2320);

std::vector<Icon> Icons() {
    std::vector<Icon> icons;
    // Log: a tilted trunk with bark lines and a pale cut end with rings.
    icons.push_back({IconAtlas::kWood,
                     {{Box({28, 36}, {20, 11}, 10, -22), Hex(0x9A6B3F)},
                      {Segment({14, 40}, {34, 32}, 1.3f), Hex(0x6E4A2A)},
                      {Segment({18, 48}, {38, 40}, 1.3f), Hex(0x6E4A2A)},
                      {Circle({45, 29}, 11), Hex(0xD9B07A)},
                      {Ring({45, 29}, 6.5f, 1.6f), Hex(0x9A6B3F)},
                      {Circle({45, 29}, 2), Hex(0x9A6B3F)}}});
    // Coin: a gold disc with a darker embossed rim and a highlight.
    icons.push_back({IconAtlas::kCoin,
                     {{Circle({32, 32}, 26), Hex(0xF2C230)},
                      {Ring({32, 32}, 19, 3), Hex(0xC9951A)},
                      {Box({32, 32}, {3.5f, 10}, 1.5f), Hex(0xC9951A)},
                      {Segment({20, 22}, {24, 17}, 2.5f), Hex(0xFCE79A)}}});
    // Stone block: a cube seen from above a corner, so its outline is a hexagon (the ingot is a trapezoid,
    // the coin round): a lit top, a grey front, a shaded side and a crack.
    icons.push_back({IconAtlas::kStone,
                     {{Polygon({{8, 21}, {32, 33}, {32, 58}, {8, 46}}), Hex(0x9BA3AB)},
                      {Polygon({{32, 33}, {56, 21}, {56, 46}, {32, 58}}), Hex(0x7A828A)},
                      {Polygon({{32, 8}, {56, 21}, {32, 33}, {8, 21}}), Hex(0xC9CED3)},
                      {Segment({16, 34}, {22, 42}, 1.3f), Hex(0x6F777F)},
                      {Segment({22, 42}, {20, 50}, 1.3f), Hex(0x6F777F)},
                      {Segment({44, 36}, {48, 44}, 1.3f), Hex(0x5C636A)}}});
    // Ingot: a trapezoid bar with a lighter top.
    icons.push_back({IconAtlas::kIron,
                     {{Polygon({{7, 48}, {19, 20}, {45, 20}, {57, 48}}), Hex(0x6F8EA8)},
                      {Polygon({{19, 29}, {22, 22}, {42, 22}, {45, 29}}), Hex(0xA7BED1)},
                      {Segment({14, 44}, {50, 44}, 1.2f), Hex(0x4D6980)}}});
    // Heart: two lobes and a point, with a shine.
    icons.push_back(
        {IconAtlas::kHealth,
         {{Union({Circle({21, 24}, 13), Circle({43, 24}, 13), Polygon({{9, 29}, {55, 29}, {32, 55}})}),
           Hex(0xE04848)},
          {Circle({19, 21}, 4), Hex(0xF4A0A0)}}});
    // Sword: blade, guard, grip and pommel, pointing up-right.
    Shape blade = Polygon({{-5, 8}, {-5, -28}, {0, -37}, {5, -28}, {5, 8}});
    auto sword = [](Shape s) { return Turned(std::move(s), {0, 0}, 45, {30, 34}); };
    icons.push_back({IconAtlas::kAttack,
                     {{sword(blade), Hex(0xDDE3EA)},
                      {sword(Box({1.5f, -12}, {0.8f, 18})), Hex(0xA9B3BF)},
                      {sword(Box({0, 11}, {14, 3.5f}, 1.5f)), Hex(0xC9951A)},
                      {sword(Box({0, 20}, {3, 6.5f}, 1)), Hex(0x6E4A2A)},
                      {sword(Circle({0, 29}, 4.5f)), Hex(0xC9951A)}}});
    // Clock: a pale face in a blue case, hands at ten past ten.
    icons.push_back({IconAtlas::kTime,
                     {{Circle({32, 32}, 27), Hex(0x3D7BE0)},
                      {Circle({32, 32}, 21), Hex(0xF4F1E8)},
                      {Segment({32, 32}, {32, 17}, 2.6f), Hex(0x2A2320)},
                      {Segment({32, 32}, {42, 37}, 2.6f), Hex(0x2A2320)},
                      {Circle({32, 32}, 3), Hex(0xE04848)}}});
    // A lost fighter: the heart gone grey, split by a crack.
    icons.push_back(
        {IconAtlas::kLost,
         {{Union({Circle({21, 24}, 13), Circle({43, 24}, 13), Polygon({{9, 29}, {55, 29}, {32, 55}})}),
           Hex(0x8A9199)},
          {Segment({32, 16}, {27, 28}, 2.0f), Hex(0x2A2320)},
          {Segment({27, 28}, {36, 37}, 2.0f), Hex(0x2A2320)},
          {Segment({36, 37}, {31, 50}, 2.0f), Hex(0x2A2320)}}});
    icons.push_back({IconAtlas::kCircle, {{Circle({32, 32}, 31), glm::vec4(1)}}, 0});
    return icons;
}

void Paint(Image& image, glm::ivec2 at, int size, const Icon& icon) {
    std::vector<Shape> all;
    all.reserve(icon.layers.size());
    for (const Layer& l : icon.layers)
        all.push_back(l.shape);
    const Shape silhouette = Union(std::move(all));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            glm::vec4 out(0.0f);  // premultiplied while painting
            auto over = [&out](glm::vec4 c, float coverage) {
                float a = c.w * glm::clamp(coverage, 0.0f, 1.0f);
                out = glm::vec4(glm::vec3(c) * a, a) + out * (1.0f - a);
            };
            if (icon.rim > 0.0f) over(kRim, 0.5f - (silhouette.Distance(p) - icon.rim));
            for (const Layer& l : icon.layers)
                over(l.color, 0.5f - l.shape.Distance(p));
            const size_t i = image.Offset(at.x + x, at.y + y);
            glm::vec3 straight = out.w > 0.0f ? glm::vec3(out) / out.w : glm::vec3(1.0f);
            for (int c = 0; c < 3; ++c)
                image.rgba[i + c] = static_cast<uint8_t>(std::lround(straight[c] * 255.0f));
            image.rgba[i + 3] = static_cast<uint8_t>(std::lround(out.w * 255.0f));
        }
}

}  // namespace

std::shared_ptr<const SpriteAtlas> IconAtlas::Default() {
    static std::once_flag once;
    static std::shared_ptr<const SpriteAtlas> atlas;
    std::call_once(once, [] { atlas = Build(); });
    return atlas;
}

std::shared_ptr<SpriteAtlas> IconAtlas::Build() {
    const int gutter = 2;  // keeps filtering from bleeding between cells
    std::vector<Icon> icons = Icons();
    auto image = std::make_shared<Image>();
    const int columns = 4;
    const int rows = static_cast<int>(icons.size() + 2 + columns - 1) / columns;
    image->width = columns * (kCell + gutter) + gutter;
    image->height = rows * (kCell + gutter) + gutter;
    image->rgba.assign(image->ByteCount(), 0);
    for (size_t i = 0; i < image->rgba.size(); i += 4)
        image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;

    auto atlas = std::make_shared<SpriteAtlas>();
    glm::vec2 texel(1.0f / static_cast<float>(image->width), 1.0f / static_cast<float>(image->height));
    auto cellAt = [&](int index) {
        return glm::ivec2(gutter + (index % columns) * (kCell + gutter),
                          gutter + (index / columns) * (kCell + gutter));
    };
    auto add = [&](const std::string& name, glm::ivec2 at, glm::vec2 size, glm::vec4 border, float inset) {
        Sprite s;
        s.texture = image;
        s.uvMin = (glm::vec2(at) + inset) * texel;
        s.uvMax = (glm::vec2(at) + size - inset) * texel;
        s.size = size - 2.0f * inset;
        s.border = border;
        atlas->Add(name, s);
    };
    int index = 0;
    for (const Icon& icon : icons) {
        Paint(*image, cellAt(index), kCell, icon);
        add(icon.name, cellAt(index), glm::vec2(kCell), glm::vec4(0), 0);
        ++index;
    }
    // A white cell: its centre texels are a flat fill.
    glm::ivec2 white = cellAt(index++);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            image->rgba[image->Offset(white.x + x, white.y + y) + 3] = 255;
    add(kWhite, white + glm::ivec2(kCell / 2 - 2), glm::vec2(4), glm::vec4(0), 1);
    // Rounded panel, 12 px corners.
    glm::ivec2 rounded = cellAt(index++);
    Paint(*image, rounded, kCell, {kRounded, {{Box({32, 32}, {31, 31}, 12), glm::vec4(1)}}, 0});
    add(kRounded, rounded, glm::vec2(kCell), glm::vec4(14), 0);

    image->version = 1;
    return atlas;
}

}  // namespace fl
