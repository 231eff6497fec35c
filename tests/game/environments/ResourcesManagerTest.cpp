#include "game/environments/ResourcesManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

class ResourcesManagerTest : public ::testing::Test {
  protected:
    Engine engine_;
};

TEST_F(ResourcesManagerTest, ShippedKindsAreTheFourResources) {
    ResourcesManager& r = *ResourcesManager::Instance();
    struct Case {
        const char* name;
        int id;
    };
    for (const Case c : {Case{"wood", 1}, Case{"coin", 2}, Case{"stone", 3}, Case{"iron", 4}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.GetResourceIdByName(c.name), c.id);
        EXPECT_FALSE(r.GetResourceLabelById(c.id).empty());
        EXPECT_FALSE(r.GetResourceIconNameById(c.id).empty());
    }
    EXPECT_EQ(r.GetResourceIdByName("COIN"), ResourcesManager::CoinId);
    EXPECT_EQ(r.GetResourceIconNameById(2), "RI_Coin");
    EXPECT_EQ(r.GetResourceIdByName("gold"), 1);  // unknown names map to the first id
    EXPECT_EQ(r.GetResourceLabelById(9), "");
    EXPECT_EQ(r.GetResourceIconNameById(0), "");
}

TEST_F(ResourcesManagerTest, BadEntriesAreReportedWithTheirPlaceAndLeftOut) {
    test::TempFolder folder;
    const auto file = folder / "resources.json";
    test::TempFolder::WriteText(file, R"({"resources": [
        {"id": 1, "name": "wood", "label": "Wood", "icon": "RI_Wood"},
        {"id": "2", "name": "coin", "label": "Coins", "icon": "RI_Coin"},
        {"id": 3, "name": "stone", "label": "Stone"},
        {"id": 1, "name": "log", "label": "Log", "icon": "RI_Log"},
        {"id": 4, "name": "iron", "label": "Iron", "icon": "RI_Iron"}
    ]})");
    test::LogCapture log;
    const auto kinds = ResourcesManager::ReadKinds(file);
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].Name, "wood");
    EXPECT_EQ(kinds[1].Name, "iron");
    EXPECT_EQ(log.Count(Log::Level::Error), 3u);
    EXPECT_TRUE(log.Contains(file.string() + ": /resources/1/id: expected a whole number"));
    EXPECT_TRUE(log.Contains(file.string() + ": /resources/2/icon: expected a text"));
    EXPECT_TRUE(log.Contains(file.string() + ": /resources/3/id: resource id 1 appears twice"));
}

TEST_F(ResourcesManagerTest, UnreadableFilesLeaveNoKindsAndSayWhere) {
    test::TempFolder folder;
    const auto broken = folder / "broken.json";
    test::TempFolder::WriteText(broken, "{\"resources\": [ {\"id\": 1,");
    struct Case {
        std::filesystem::path file;
        const char* message;
    };
    for (const Case& c :
         {Case{broken, "is not valid JSON"}, Case{folder / "missing.json", "cannot be read"}}) {
        test::LogCapture log;
        EXPECT_TRUE(ResourcesManager::ReadKinds(c.file).empty());
        EXPECT_TRUE(log.Contains(c.file.string() + ": " + c.message));
    }
}

}  // namespace
}  // namespace fl
