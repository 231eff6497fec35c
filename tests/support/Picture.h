#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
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

// The shell command that runs `program` with `arguments` in a window under a virtual display, with Mesa's
// software GL ES, its output dropped. Leak checks stay off for that child only: the GL driver it loads
// keeps allocations of its own; our code's leaks are caught in-process.
std::string UnderXvfb(const std::string& program, const std::string& arguments);

}  // namespace fl::test
