/*
 * Checks the list of resource kinds: the lookups by name and id, the reading of the list from JSON
 * and the reporting of faulty entries. ReadKinds returns the usable kinds and writes each problem
 * into a ContentReport, so it can be tested on temporary files without a manager. The last test
 * goes through a manager component instead and looks for the same kind of message in the log.
 */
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
    // Names are matched without regard to case.
    EXPECT_EQ(r.GetResourceIdByName("COIN"), ResourcesManager::CoinId);
    EXPECT_EQ(r.GetResourceIconNameById(2), "RI_Coin");
    EXPECT_EQ(r.GetResourceIdByName("gold"), 1);  // unknown names map to the first id
    EXPECT_EQ(r.GetResourceLabelById(9), "");
    // Ids outside the list give an empty text, unlike unknown names, which fall back to an id.
    EXPECT_EQ(r.GetResourceIconNameById(0), "");
}

// Looks for a part of a message, so the tests can fix the place and the cause without repeating
// the whole text.
bool Has(const ContentReport& report, const std::string& fragment) {
    for (const std::string& p : report.Problems())
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

TEST_F(ResourcesManagerTest, BadEntriesAreReportedWithTheirPlaceAndLeftOut) {
    test::TempFolder folder;
    const auto file = folder / "resources.json";
    // Entry 1 has its id as a string, entry 2 lacks the icon and entry 3 repeats the id of entry
    // 0. Places are counted from zero, as in the messages below.
    test::TempFolder::WriteText(file, R"({"resources": [
        {"id": 1, "name": "wood", "label": "Wood", "icon": "RI_Wood"},
        {"id": "2", "name": "coin", "label": "Coins", "icon": "RI_Coin"},
        {"id": 3, "name": "stone", "label": "Stone"},
        {"id": 1, "name": "log", "label": "Log", "icon": "RI_Log"},
        {"id": 4, "name": "iron", "label": "Iron", "icon": "RI_Iron"}
    ]})");
    ContentReport report;
    const auto kinds = ResourcesManager::ReadKinds(file, report);
    // The first holder of a repeated id is kept, and a bad entry does not stop the reading: iron,
    // the last one, still arrives.
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].Name, "wood");
    EXPECT_EQ(kinds[1].Name, "iron");
    EXPECT_EQ(report.Problems().size(), 3u);
    EXPECT_TRUE(Has(report, file.string() + ": /resources/1/id: expected a whole number"));
    EXPECT_TRUE(Has(report, file.string() + ": /resources/2/icon: missing"));
    EXPECT_TRUE(Has(report, file.string() + ": /resources/3/id: resource id 1 appears twice"));
}

TEST_F(ResourcesManagerTest, UnreadableFilesLeaveNoKindsAndSayWhere) {
    test::TempFolder folder;
    const auto broken = folder / "broken.json";
    // The text breaks off inside an entry, so even its readable beginning must not yield a kind.
    test::TempFolder::WriteText(broken, "{\"resources\": [ {\"id\": 1,");
    struct Case {
        std::filesystem::path file;
        const char* message;
    };
    for (const Case& c :
         {Case{broken, "not valid JSON"}, Case{folder / "missing.json", "cannot be opened"}}) {
        ContentReport report;
        EXPECT_TRUE(ResourcesManager::ReadKinds(c.file, report).empty());
        EXPECT_TRUE(Has(report, c.file.string() + ": ")) << c.file;
        EXPECT_TRUE(Has(report, c.message)) << c.file;
    }
}

TEST_F(ResourcesManagerTest, ProblemsOfTheKindsFileReachTheLog) {
    test::TempFolder folder;
    test::TempFolder::WriteText(folder / "resources.json", R"({"resources": [{"id": 2, "name": "coin"}]})");
    test::LogCapture log;
    GameObject* go = GameObject::Create("Resources");
    // Kept inactive until the file is set, so that the manager starts up with this file; switching
    // it on is what makes it read the kinds.
    go->SetActive(false);
    auto* manager = go->AddComponent<ResourcesManager>();
    manager->SetKindsFile(folder / "resources.json");
    go->SetActive(true);
    EXPECT_EQ(manager->GetResourceIdByName("coin"), 1);  // the broken entry is not known
    EXPECT_TRUE(log.Contains("/resources/0/label: missing"));
}

}  // namespace
}  // namespace fl
