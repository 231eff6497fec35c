#include "game/content/LevelPicture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Core.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/LevelObjectKinds.h"
#include "game/core/flow/GameManager.h"
#include "game/environments/UnitSpot.h"
#include "game/map/RegionMap.h"
#include "support/GameFixture.h"

namespace fl {
namespace {

class LevelPictureTest : public test::GameFixture {};

// The picture shows the spots where the game stands them when the level starts: the row laid out on
// stage 1's line by the spots' widths (which their places and the buildings standing from the start
// decide), a spot that stays behind where its file puts it.
TEST_F(LevelPictureTest, SpotsStandWhereTheGameLaysThemOut) {
    LevelData level = SimpleLevel(2, 1);
    level.stages[0].line = {2.0f, 0, 14};  // off the middle: the row centres on the line, not the ground
    level.frontLine.spots.clear();
    level.frontLine.spots.push_back({"wide", {0, 0, 13}, true});
    SpotData narrow("narrow", {0, 0, 13}, true);
    narrow.places = {{0, 2}};
    level.frontLine.spots.push_back(narrow);
    SpotData built("built", {0, 0, 13}, true);
    built.places = {{0, 2}, {1, 6}};
    level.frontLine.spots.push_back(built);
    level.frontLine.spots.push_back({"behind", {-6, 0, 4}, false});
    BuildingData barracks;
    barracks.position = {5, 0, 6};
    barracks.spot = "built";
    barracks.builtByDefault = true;
    level.buildings.push_back(barracks);

    AddLevel("level", level);
    StartManagers();
    GameManager::Instance()->LoadLevelScene(0);
    Frames(6);
    RegionMap* map = NewGameplayManager::Instance()->CurrentMap();
    ASSERT_NE(map, nullptr);
    const std::vector<glm::vec3> drawn = LevelPicture::StartSpotPositions(level);
    ASSERT_EQ(drawn.size(), 4u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const std::string& id = level.frontLine.spots[i].id;
        UnitSpot* spot = nullptr;
        for (UnitSpot* s : map->gameObject()->GetComponentsInChildren<UnitSpot>())
            if (s->gameObject()->Name() == id) spot = s;
        ASSERT_NE(spot, nullptr) << id;
        const glm::vec3 real = spot->transform().Position();
        EXPECT_NEAR(drawn[i].x, real.x, 1e-3f) << id;
        EXPECT_NEAR(drawn[i].z, real.z, 1e-3f) << id;
        EXPECT_NEAR(LevelPicture::SpotWidth(level, level.frontLine.spots[i]), spot->GetWidth(), 1e-3f) << id;
    }
}

// A kind of level object joins the picture with it: every field the level objects' table reads, at the
// level and in a stage, is drawn by a layer of the picture.
TEST(LevelPictureLayers, EveryKindOfLevelObjectIsDrawn) {
    const std::vector<std::string> drawn = LevelPicture::DrawnKeys();
    std::vector<const char*> keys = LevelObjectKinds::LevelKeys();
    for (const char* key : LevelObjectKinds::StageKeys())
        keys.push_back(key);
    for (const char* key : keys)
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), key), drawn.end())
            << "no layer of the level picture draws \"" << key << "\"";
}

}  // namespace
}  // namespace fl
