// A fresh player's first picture of the game: level 1 after the camera flight, under Xvfb. The HUD
// keeps the top edge's middle open, so the enemy castle shows below it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <glm/glm.hpp>

#include "support/TempFolder.h"

namespace fl {
namespace {

int CountNear(const std::vector<uint8_t>& rgba, glm::vec3 reference, float tolerance) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        glm::vec3 p(rgba[i], rgba[i + 1], rgba[i + 2]);
        const float k = glm::dot(p, reference) / glm::dot(reference, reference);  // lit or shaded alike
        if (k > 0.5f && k < 1.4f && glm::length(p - reference * k) < tolerance) ++n;
    }
    return n;
}

TEST(FirstLevelPicture, ShowsTheMapTheEnemyTerritoryTheBoxesTheCastleAndTheHud) {
    test::TempFolder folder;
    const auto shot = folder / "level1.png";
    const std::string command =
        std::string("xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 ") +
        "ASAN_OPTIONS=detect_leaks=0 '" + FRONTLINE_APP_PATH + "' --frames 300 --screenshot '" +
        shot.string() + "' --data-dir '" + (folder / "data").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    const int total = w * h;
    struct Look {
        const char* what;
        glm::vec3 colour;
        int atLeast;
    };
    const Look looks[] = {
        {"player grass", {0x7C, 0xB9, 0x6B}, total / 5},
        {"enemy territory", {0xE6, 0xD7, 0xAE}, total / 10},
        {"resource boxes", {0x9A, 0x6B, 0x3F}, total / 400},
        {"the spot's plate", {0x3D, 0x7B, 0xE0}, total / 400},
        {"HUD panels over the sky", {70, 89, 107}, total / 50},
        {"the enemy castle's roofs", {0xE0, 0x60, 0x3D}, total / 1000},
    };
    for (const Look& l : looks)
        EXPECT_GE(CountNear(rgba, l.colour, 24.0f), l.atLeast)
            << l.what << " (" << CountNear(rgba, l.colour, 24.0f) << ")";
}

}  // namespace
}  // namespace fl
