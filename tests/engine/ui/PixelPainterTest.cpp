/*
 * Draws onto small black pictures held in memory and reads single pixels back, so shapes,
 * blending, odd input and text are checked without a window. Pixel (x, y) covers the square from
 * there to (x + 1, y + 1), so a shape edge on a whole number leaves no half-covered pixel, while
 * an edge at 2.5 does. The last test decodes the encoded PNG with stb_image and compares it with
 * the painter's own bytes.
 */
#include "engine/ui/PixelPainter.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <limits>

#include "engine/ui/IconAtlas.h"

namespace fl {
namespace {

const glm::vec4 kBlack{0, 0, 0, 1};
const glm::vec4 kRed{1, 0, 0, 1};

// The distance runs over the four channels together, alpha included, so the right colour with the
// wrong opacity fails too.
bool Near(glm::vec4 a, glm::vec4 b, float tolerance = 0.01f) {
    return glm::length(a - b) < tolerance;
}

TEST(PixelPainter, ShapesCoverTheirInsideAndLeaveTheOutside) {
    struct Case {
        const char* what;
        void (*draw)(PixelPainter&);
        glm::ivec2 inside, outside;
    };
    const Case cases[] = {
        {"rect",
         [](PixelPainter& p) {
             p.FillRect({10, 10}, {20, 30}, kRed);
         },
         {15, 29},
         {21, 15}},
        {"rect given backwards",
         [](PixelPainter& p) {
             p.FillRect({20, 30}, {10, 10}, kRed);
         },
         {10, 10},
         {9, 9}},
        {"circle",
         [](PixelPainter& p) {
             p.FillCircle({32, 32}, 10, kRed);
         },
         {32, 40},
         {32, 44}},
        {"ring",
         [](PixelPainter& p) {
             // The stroke has to reach past the radius: the centre of pixel (42, 32) lies about
             // 10.5 from the middle, beyond the radius of 10.
             p.Ring({32, 32}, 10, 3, kRed);
         },
         {42, 32},
         {32, 32}},
        {"line",
         [](PixelPainter& p) {
             p.Line({5, 50}, {55, 50}, 4, kRed);
         },
         {30, 50},
         {30, 54}},
        {"polygon clockwise",
         [](PixelPainter& p) {
             // By row 40 the left edge has moved in to x = 10 + 20 * 30 / 40 = 25, so (12, 40) is
             // in the bounding box but not in the triangle. The next case repeats the points in
             // the other order because winding must not matter.
             p.FillPolygon({{10, 10}, {50, 10}, {30, 50}}, kRed);
         },
         {30, 20},
         {12, 40}},
        {"polygon anticlockwise",
         [](PixelPainter& p) {
             p.FillPolygon({{10, 10}, {30, 50}, {50, 10}}, kRed);
         },
         {30, 20},
         {12, 40}},
        {"frame",
         [](PixelPainter& p) {
             p.FrameRect({10, 10}, {40, 40}, 3, kRed);
         },
         {11, 25},
         {25, 25}},
    };
    for (const Case& c : cases) {
        PixelPainter p(64, 64, kBlack);
        c.draw(p);
        EXPECT_TRUE(Near(p.At(c.inside.x, c.inside.y), kRed)) << c.what << " inside";
        EXPECT_TRUE(Near(p.At(c.outside.x, c.outside.y), kBlack)) << c.what << " outside";
    }
}

TEST(PixelPainter, EdgesBlendByCoverageAndSeeThroughColoursMix) {
    PixelPainter p(8, 8, kBlack);
    p.FillRect({0, 0}, {2.5f, 8}, kRed);  // column 2 is half covered
    EXPECT_NEAR(p.At(2, 4).x, 0.5f, 0.01f);
    // Blue becomes 0.25 * 1 + 0.75 * 0 = 0.25 and alpha 0.25 + 0.75 * 1 = 1, so an opaque picture
    // stays opaque under see-through paint.
    p.FillRect({4, 0}, {8, 8}, {0, 0, 1, 0.25f});
    EXPECT_TRUE(Near(p.At(5, 5), {0, 0, 0.25f, 1})) << "a quarter of blue over black";
    const glm::vec4 d = p.At(6, 1);
    p.Line({4, 4}, {4, 4}, 0, kRed);  // no width: nothing
    EXPECT_EQ(p.At(6, 1), d);
}

TEST(PixelPainter, NothingOffThePictureOrNotANumberDrawsOrCrashes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    PixelPainter p(16, 16, kBlack);
    p.FillRect({-100, -100}, {-50, -50}, kRed);
    p.FillRect({nan, 0}, {8, 8}, kRed);
    p.FillCircle({8, 8}, nan, kRed);
    p.FillCircle({inf, 8}, 3, kRed);
    p.Line({0, 0}, {inf, inf}, 2, kRed, 3);
    // Stepping along the whole length in half-pixel dashes would take about two billion steps, so
    // the work has to be limited to the part near the picture.
    p.Line({0, 8}, {1e9f, 8}, 1, kRed, 0.5f);  // dashes along a line far past the picture
    p.FillPolygon({{0, 0}, {16, 16}}, kRed);
    p.FillPolygon({{0, 0}, {8, 8}, {16, 16}}, kRed);  // no area
    p.Text("x", {nan, 0}, {10, 10}, TextStyle{}, nullptr);
    // Rows 7 to 9 are left out because the dashed line at y = 8 may rightly paint there.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (y < 7 || y > 9) {
                EXPECT_TRUE(Near(p.At(x, y), kBlack)) << x << ", " << y;
            }
    // Alpha is 0 here as well, which sets it apart from the black background with its alpha of 1.
    EXPECT_EQ(p.At(-1, 0), glm::vec4(0.0f)) << "off the picture reads as nothing";
    PixelPainter empty(0, -3, kRed);
    empty.FillRect({0, 0}, {4, 4}, kRed);
    EXPECT_TRUE(empty.EncodePng().empty());
}

TEST(PixelPainter, TextDrawsItsLettersAndIconsAndThePngHoldsThePicture) {
    PixelPainter p(200, 60, kBlack);
    TextStyle style;
    style.fontSize = 32;
    const glm::vec2 size =
        p.Text("<sprite name=\"RI_Coin\"> 12", {4, 8}, {190, 50}, style, IconAtlas::Default().get());
    EXPECT_GT(size.x, 40.0f);
    int white = 0, gold = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const glm::vec4 c = p.At(x, y);
            // Only nearly full white counts, which leaves out the softened edges of the digits.
            white += c.x > 0.95f && c.y > 0.95f && c.z > 0.95f;
            gold += Near(c, {0xF2 / 255.0f, 0xC2 / 255.0f, 0x30 / 255.0f, 1}, 0.06f);
        }
    EXPECT_GT(white, 40) << "the digits";
    EXPECT_GT(gold, 40) << "the coin";

    const std::vector<uint8_t> png = p.EncodePng();
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file stores: 200 * 60 * 4 =
    // 48000 bytes, which stbi_image_free must release.
    stbi_uc* back = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 60);
    EXPECT_TRUE(std::equal(back, back + p.Picture().rgba.size(), p.Picture().rgba.begin()));
    stbi_image_free(back);
}

}  // namespace
}  // namespace fl
