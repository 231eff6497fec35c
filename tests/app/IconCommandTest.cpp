/*
 * Draws icons in memory, decodes the PNG bytes back to pixels and checks their size and the alpha
 * at a corner and the centre, then checks that unsuitable sizes and arguments are refused.
 */
#include "app/IconCommand.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>

namespace fl {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};
    // Four bytes a pixel, row after row: at width 16, At(8, 8) points to byte 4 * (8 * 16 + 8) =
    // 544. Byte 3 of a pixel is its alpha.
    const unsigned char* At(int x, int y) const { return rgba.get() + 4 * (y * width + x); }
};

Picture Decode(const std::vector<unsigned char>& png) {
    Picture p;
    int channels = 0;
    // The final 4 asks for four channels whatever the file holds. A failed decode leaves rgba
    // null, so it must be checked before At.
    p.rgba.reset(
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &p.width, &p.height, &channels, 4));
    return p;
}

// The home-screen icon: a rounded square whose corners stay clear, or, for a mask, the whole square.
TEST(IconCommandTest, DrawsTheIconAtTheSizeAskedWithClearOrFilledCorners) {
    for (int size : {16, 192, 512}) {
        const Picture plain = Decode(IconCommand::Draw(size, false));
        ASSERT_TRUE(plain.rgba) << size;
        EXPECT_EQ(plain.width, size);
        EXPECT_EQ(plain.height, size);
        EXPECT_LT(plain.At(0, 0)[3], 32) << "a rounded corner";
        EXPECT_EQ(plain.At(size / 2, size / 2)[3], 255) << "the shield";
        const Picture masked = Decode(IconCommand::Draw(size, true));
        ASSERT_TRUE(masked.rgba);
        EXPECT_EQ(masked.At(0, 0)[3], 255) << "a mask cuts the corners itself";
    }
    // A refused size gives no bytes at all.
    EXPECT_TRUE(IconCommand::Draw(15, false).empty());
    EXPECT_TRUE(IconCommand::Draw(4096, false).empty());
    EXPECT_NE(IconCommand::Run({"--size", "64"}), 0) << "no file to write";
    EXPECT_NE(IconCommand::Run({"--size", "big", "--out", "/tmp/x.png"}), 0);
}

}  // namespace
}  // namespace fl
