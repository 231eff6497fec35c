/*
 * Runs the built demo in a process of its own, has it save a screenshot and judges the picture by
 * counting pixels near a few expected colours. The exit code is asserted first, since a failed run
 * may leave no picture to load.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "support/Picture.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

glm::vec3 Rgb(const char* hex) {
    return glm::vec3(Material::Hex(hex)) * 255.0f;
}

TEST(DemoPicture, ScreenshotUnderXvfbShowsSkyGroundAndBothSides) {
    test::TempFolder folder;
    const auto shot = folder / "demo.png";
    const std::string command =
        test::UnderXvfb(FRONTLINE_APP_PATH, "--demo --frames 120 --data-dir '" + folder.Path().string() +
                                                "' --screenshot '" + shot.string() + "'");
    // A folder of its own: a game running on the player's folder would hold its lock.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const test::Picture pic = test::Picture::Load(shot);
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);
    const int total = pic.width * pic.height;

    const glm::vec3 sky = glm::vec3(Camera().BackgroundColor()) * 255.0f;
    struct Look {
        const char* what;
        glm::vec3 color;
        int atLeast;
    };
    // The minimum counts are shares of the picture: 540 x 960 gives 518400 pixels, so a hundredth
    // is 5184 and a fifth is 103680. Only lower bounds are checked.
    const Look looks[] = {
        {"sky", sky, total / 100},
        {"grass", Rgb("#7CB96B"), total / 5},
        {"player blue", Rgb("#3D7BE0"), total / 100},
        {"enemy orange", Rgb("#E0603D"), total / 100},
        {"wood", Rgb("#9A6B3F"), total / 100},
    };
    for (const Look& l : looks)
        EXPECT_GE(pic.CountLike(l.color), l.atLeast) << l.what;
}

}  // namespace
}  // namespace fl
