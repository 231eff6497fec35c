#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fl {

// A CPU-side RGBA8 picture (rows top to bottom). The renderer uploads it on first use and again
// whenever `version` changes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 1;

    // Computed in size_t, so that width × height never overflows an int on the way.
    size_t ByteCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
    // Where pixel (x, y)'s four bytes start.
    size_t Offset(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

}  // namespace fl
