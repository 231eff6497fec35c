/*
 * Reads images for pixel checks and builds the command line that renders them off screen.
 */
#include "support/Picture.h"

#include <stb_image.h>

namespace fl::test {

Picture Picture::Load(const std::filesystem::path& path) {
    Picture pic;
    int channels = 0;
    // Asking for 4 channels makes stb convert every image to RGBA, so the fixed step of 4 bytes
    // holds.
    stbi_uc* data = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 4);
    if (!data) return Picture{};
    pic.rgba.assign(data, data + static_cast<size_t>(pic.width) * pic.height * 4);
    stbi_image_free(data);
    return pic;
}

glm::ivec3 Picture::At(int x, int yFromTop) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(yFromTop) * width + x) * 4];
    return {p[0], p[1], p[2]};
}

int Picture::CountLike(glm::vec3 reference, float tolerance) const {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const glm::vec3 p(rgba[i], rgba[i + 1], rgba[i + 2]);
        // Projects the pixel onto the reference colour. For reference (200, 100, 0), pixel (150,
        // 75, 0) gives k = 37500 / 50000 = 0.75 and no remainder, so it counts. The reference must
        // not be black, which would divide by zero.
        const float k = glm::dot(p, reference) / glm::dot(reference, reference);
        if (k > 0.5f && k < 1.4f && glm::length(p - reference * k) < tolerance) ++n;
    }
    return n;
}

std::string UnderXvfb(const std::string& program, const std::string& arguments) {
    return "xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 "
           "'" +
           program + "' " + arguments + " > /dev/null";
}

}  // namespace fl::test
