#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace fl::test {

// A PNG read back for checks: RGBA, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // Empty (width 0) when the file cannot be read.
    static Picture Load(const std::filesystem::path& path);

    glm::ivec3 At(int x, int yFromTop) const;
    // Pixels that are `reference` lit or shaded: a multiple of it between half and 1.4 times as bright.
    int CountLike(glm::vec3 reference, float tolerance = 20.0f) const;
};

}  // namespace fl::test
