/*
 * Reverses the row order through a second buffer before stb encodes it, and reports failure
 * through the return value and `error`.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstddef>

namespace fl {

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<uint8_t>& bottomUpRgba, std::string& error) {
    // Widening to size_t before multiplying keeps large dimensions from overflowing int.
    if (width <= 0 || height <= 0 || bottomUpRgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "no picture to write (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> topDown(bottomUpRgba.size());
    // With height 3, output row 0 is copied from source row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUpRgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride), stride,
                    topDown.begin() + static_cast<std::ptrdiff_t>(y * stride));
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(stride))) {
        error = "cannot write '" + path + "'";
        return false;
    }
    // Success leaves `error` as it was; RequestScreenshot clears it beforehand.
    return true;
}

}  // namespace fl
