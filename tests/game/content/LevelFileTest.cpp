#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/content/LevelFile.h"
#include "game/core/LevelsList.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

const std::set<std::string> kResources = {"wood", "coin", "stone", "iron"};

TEST(LevelFile, ShippedLevelsAreValidAndListed) {
    auto content = std::filesystem::path(std::getenv("FRONTLINE_CONTENT_DIR"));
    ContentReport report;
    LevelsList list = LevelsList::Load(content / "levels.json", report);
    ASSERT_FALSE(list.Levels().empty());
    size_t previousStages = 0;
    for (const LevelInfo& info : list.Levels()) {
        auto level = LevelFile::Load(content / "levels" / (info.SceneName + ".json"), report, kResources);
        ASSERT_TRUE(level) << info.SceneName;
        EXPECT_GE(level->stages.size(), previousStages) << "levels grow in size";
        previousStages = level->stages.size();
    }
    for (auto& p : report.Problems())
        ADD_FAILURE() << p;
}

TEST(LevelFile, OrderOfRewardsIsKeptAndMistakesAreNamed) {
    test::TempFolder dir;
    auto file = dir.Path() / "broken.json";
    std::ofstream(file) << R"({
      "ground": {"x": [5, -5], "z": [0, 30]},
      "camera": {"playerBase": [0, 5], "finish": [0, 25]},
      "frontLine": {"center": [0, 10], "spots": [{"id": "a", "postion": [0, 9]}]},
      "stages": [
        {"number": 1, "line": [0, 10], "boxes": [{"position": [0, 15], "reward": {"stone": 3, "wood": 7, "gold": 2}}]},
        {"number": 3, "line": [0, 20], "depth": -1}
      ]
    })";
    ContentReport report;
    auto level = LevelFile::Load(file, report, kResources);
    ASSERT_TRUE(level);
    ASSERT_EQ(level->stages.size(), 2u);
    const auto& reward = level->stages[0].boxes[0].reward;
    ASSERT_EQ(reward.size(), 2u);
    EXPECT_EQ(reward[0].resource, "stone") << "rewards keep the order they are written in";
    EXPECT_EQ(reward[1].amount, 7);
    EXPECT_EQ(level->stages[1].depth, 10.0f);

    auto has = [&](const std::string& fragment) {
        for (auto& p : report.Problems())
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("/ground/x: expected [west, east]"));
    EXPECT_TRUE(has("/frontLine/spots/0/postion: unknown field"));
    EXPECT_TRUE(has("/stages/0/boxes/0/reward/gold: unknown resource"));
    EXPECT_TRUE(has("/stages/1/depth: expected a depth above 0"));
    EXPECT_TRUE(has("/stages: expected stage numbers 1 to 2 each once; found 3 in place 2"));
    EXPECT_EQ(report.Problems().size(), 5u) << report.Problems().front();
}

}  // namespace
}  // namespace fl
