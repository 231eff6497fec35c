// A fresh player's first picture of the game: level 1 after the camera flight, under Xvfb. The HUD
// keeps the top edge's middle open, so the enemy castle shows below it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/glm.hpp>

#include "support/Picture.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

TEST(FirstLevelPicture, ShowsTheMapTheEnemyTerritoryTheBoxesTheCastleAndTheHud) {
    test::TempFolder folder;
    const auto shot = folder / "level1.png";
    const std::string command =
        test::UnderXvfb(FRONTLINE_APP_PATH, "--frames 300 --screenshot '" + shot.string() + "' --data-dir '" +
                                                (folder / "data").string() + "'");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const test::Picture pic = test::Picture::Load(shot);
    ASSERT_GT(pic.width, 0);
    const int total = pic.width * pic.height;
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
        {"HUD panels over the sky", {29, 37, 46}, total / 50},
        {"the enemy castle's roofs", {0xE0, 0x60, 0x3D}, total / 1000},
    };
    for (const Look& l : looks)
        EXPECT_GE(pic.CountLike(l.colour, 24.0f), l.atLeast)
            << l.what << " (" << pic.CountLike(l.colour, 24.0f) << ")";
}

}  // namespace
}  // namespace fl
