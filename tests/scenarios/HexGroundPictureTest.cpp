// Level 10's first view under Xvfb: the hex ground in both sides' tones, the borders where they meet,
// and no one's meadows in grass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/glm.hpp>

#include "engine/render/ModelKit.h"
#include "game/core/flow/PlayerInfo.h"
#include "game/map/HexTile.h"
#include "support/Picture.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

TEST(HexGroundPicture, ShowsBothLandsInTheirTonesWithTheBorderBetween) {
    test::TempFolder folder;
    const std::string data = (folder / "data").string();
    // The cheat's "Next level" three times: a save on level 10.
    const auto script = folder / "next.txt";
    test::TempFolder::WriteText(script,
                                "30 tap CheatNextLevel\n90 tap CheatNextLevel\n150 tap CheatNextLevel\n");
    const std::string prepare = std::string(FRONTLINE_APP_PATH) +
                                " --headless --cheats --frames 200 --replay '" + script.string() +
                                "' --data-dir '" + data + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(prepare.c_str()), 0) << prepare;
    const auto shot = folder / "level10.png";
    const std::string command = test::UnderXvfb(
        FRONTLINE_APP_PATH, "--frames 240 --screenshot '" + shot.string() + "' --data-dir '" + data + "'");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const test::Picture pic = test::Picture::Load(shot);
    ASSERT_GT(pic.width, 0);

    auto rgb = [](const glm::vec4& c) { return glm::vec3(c) * 255.0f; };
    PlayerInfo player, enemy;
    player.BorderMaterial = ModelKit::SideColor(ModelKit::Side::Player);
    enemy.BorderMaterial = ModelKit::SideColor(ModelKit::Side::Enemy);
    const int total = pic.width * pic.height;
    struct Look {
        const char* what;
        glm::vec3 colour;
        int atLeast;
    };
    const Look looks[] = {
        {"the player's land", rgb(HexTile::GroundColor(&player)), total / 8},
        {"the enemy's land", rgb(HexTile::GroundColor(&enemy)), total / 5},
        {"no one's meadows and the seams", rgb(HexTile::GroundColor(nullptr)), total / 100},
        {"the player's border (and plates, roofs)", rgb(HexTile::BorderColor(&player)), total / 200},
        {"the enemy's border (and helmets, roofs)", rgb(HexTile::BorderColor(&enemy)), total / 400},
    };
    for (const Look& l : looks)
        EXPECT_GE(pic.CountLike(l.colour, 16.0f), l.atLeast)
            << l.what << " (" << pic.CountLike(l.colour, 16.0f) << ")";
    // The border runs across the picture where the base meets the enemy's land: along one row of pixels
    // there, both borders' colours show many times over.
    int rowsWithBothBorders = 0;
    for (int y = 0; y < pic.height; ++y) {
        int blue = 0, orange = 0;
        for (int x = 0; x < pic.width; ++x) {
            const glm::vec3 p(pic.At(x, y));
            blue += glm::distance(p, rgb(HexTile::BorderColor(&player))) < 30.0f;
            orange += glm::distance(p, rgb(HexTile::BorderColor(&enemy))) < 30.0f;
        }
        rowsWithBothBorders += blue > pic.width / 10 && orange > pic.width / 10;
    }
    EXPECT_GE(rowsWithBothBorders, 2);
}

}  // namespace
}  // namespace fl
