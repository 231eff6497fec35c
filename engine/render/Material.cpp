/*
 * Parses a colour string into four floats, giving up at the first sign of a malformed one.
 */
#include "engine/render/Material.h"

#include <cstring>

namespace fl {

glm::vec4 Material::Hex(const char* text) {
    const glm::vec4 missing(1, 0, 1, 1);
    if (!text || text[0] != '#') return missing;
    size_t len = std::strlen(text + 1);
    if (len != 6 && len != 8) return missing;
    // Alpha starts at 1, so the six-digit form comes out opaque.
    float channels[4] = {0, 0, 0, 1};
    for (size_t c = 0; c < len / 2; ++c) {
        int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            char ch = text[1 + c * 2 + k];
            int digit = (ch >= '0' && ch <= '9')   ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                   : -1;
            if (digit < 0) return missing;
            // For "C0" the value goes 12, then 12 * 16 + 0 = 192, and the channel becomes 192 /
            // 255, about 0.753.
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace fl
