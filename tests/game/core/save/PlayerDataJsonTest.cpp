/*
 * Checks the JSON view of a save: fields and list entries appear under their own names, and the
 * text form can be produced even from a damaged building name.
 */
#include "game/core/save/PlayerDataJson.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

TEST(PlayerDataJsonTest, ShowsEveryFieldAndSurvivesNamesThatAreNotUtf8) {
    PlayerData d = PlayerData::GetNewSave();
    d.LevelNumber = 4;
    d.Resources = {{2, 30}};
    d.BuildingInfos = {{4, "Bad\xFF", 2, true}};
    d.StageInfos = {{4, 3}};
    d.LevelResourcePackInfos = {{4, true}};
    d.UnlockedRegions = {{4, 2}};
    d.Campaign.Record(2, 3, 95);
    d.Campaign.Replaying = CampaignRecord::Replay{4, {{2, 30}}};
    d.LevelRun.LevelNumber = 4;
    d.LevelRun.Beaten = {{3, 1}};
    // The version is passed in by the caller and shown as given, so 9 comes back although new
    // saves are written as version 10.
    const nlohmann::ordered_json j = PlayerDataJson::ToJson(d, 9);
    EXPECT_EQ(j["Version"], 9);
    EXPECT_EQ(j["LevelNumber"], 4);
    EXPECT_EQ(j["Resources"][0]["Quantity"], 30);
    EXPECT_EQ(j["BuildingInfos"][0]["Level"], 2);
    EXPECT_EQ(j["StageInfos"][0]["StageNumber"], 3);
    EXPECT_EQ(j["LevelResourcePackInfos"][0]["ResourcePackGathered"], true);
    EXPECT_EQ(j["LastSavedTime"]["kind"], "Utc");
    EXPECT_EQ(j["UnlockedRegions"][0]["RegionId"], 2);
    EXPECT_EQ(j["Campaign"]["Results"][0]["BestSeconds"], 95);
    EXPECT_EQ(j["Campaign"]["Replaying"]["LevelNumber"], 4);
    EXPECT_EQ(j["LevelRun"]["Beaten"][0]["EnemyIndex"], 1);
    // The count is 1 + 23 + 1 + 1 + 1 = 27, so a field added to the JSON or lost from it fails
    // here until this number is updated.
    EXPECT_EQ(j.size(),
              27u);  // the version, the 23 fields of the layout, the regions, the campaign, the level
    const std::string text = PlayerDataJson::ToText(d);
    // The byte 0xFF cannot occur in UTF-8. It is replaced by U+FFFD, encoded as EF BF BD, where a
    // strict dump would throw.
    EXPECT_NE(text.find("Bad\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
}  // namespace fl
