// The game started as the frontline program starts it, headless up to the first level: every manager a
// level asks for is already in the main scene, so none is made on the fly with whatever it finds.
#include "game/content/MainSceneBuilder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Core.h"
#include "engine/platform/DataFolder.h"
#include "game/core/balance/BalanceManager.h"
#include "game/environments/ResourcesManager.h"
#include "support/LogCapture.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

class MainScene : public test::ScenarioRig {};

// The wood of a building's shipped price, as the table's file has it; -1 without a row.
int ShippedWood(const std::string& name, int level) {
    std::istringstream table(
        test::TempFolder::ReadText(DataFolder::ContentPath() / "balance" / "BuildingCost.csv"));
    const std::string key = name + "," + std::to_string(level) + ",";
    for (std::string line; std::getline(table, line);)
        if (line.rfind(key, 0) == 0) return std::stoi(line.substr(key.size()));
    return -1;
}

TEST_F(MainScene, ANormalStartToTheFirstLevelSummonsNoManagerOnTheFly) {
    test::LogCapture log;
    BuildGame();
    ASSERT_TRUE(Landed()) << "the first level is up and its opening flight over";
    Frames(120);  // the squads and the barracks' site have asked for their figures by now
    std::string summoned;
    for (const auto& line : log.Lines())
        if (line.text.find("An instance is needed in the scene") != std::string::npos)
            summoned += line.text + "\n";
    EXPECT_EQ(summoned, "") << "made on first use instead of by the main scene";

    // The one manager answering is the main scene's, reading the shipped tables.
    const std::vector<BalanceManager*> managers = FindObjectsOfType<BalanceManager>();
    ASSERT_EQ(managers.size(), 1u);
    BalanceManager* balance = BalanceManager::Instance();
    EXPECT_EQ(balance, managers.front());
    EXPECT_EQ(balance->gameObject()->Name(), "Managers");
    EXPECT_EQ(balance->TablePath("BuildingCost"), DataFolder::ContentPath() / "balance" / "BuildingCost.csv");
    const int wood = ShippedWood("Barracks", 1);
    ASSERT_GT(wood, 0) << "the shipped tables price the first barracks in wood";
    const int woodId = ResourcesManager::Instance()->GetResourceIdByName("wood");
    int asked = 0;
    for (const ResourceCost& c : balance->GetBuildingCost("Barracks", 1))
        if (c.ResourceId == woodId) asked += c.Quantity;
    EXPECT_EQ(asked, wood);
}

}  // namespace
}  // namespace fl
