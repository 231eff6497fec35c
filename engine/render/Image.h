#pragma once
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
};

}  // namespace fl
