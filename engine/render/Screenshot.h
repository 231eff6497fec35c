#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fl {

// Writes pixels read back from GL (rows bottom to top, RGBA8) as a PNG with the top row first.
class Screenshot {
  public:
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& bottomUpRgba, std::string& error);
};

}  // namespace fl
