/*
 * Tests the figures kept for a level by sending the game's events over the global bus and reading
 * the component's totals. Counting begins at LevelInitialized. LevelCompleted stops the clock and
 * the tallies of deaths, while resources still add up until DeinitializeLevel. The totals then
 * stay readable until the next LevelInitialized clears them. Each fixture test gets a new engine
 * and a temporary data folder, and a separate test covers the clock text.
 */
#include "game/map/LevelStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/platform/DataFolder.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/units/Unit.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// A unit of either side and any kind, as far as the figures look at one.
class ProbeUnit : public Unit {
  public:
    // Writes the side straight into the base class field, so a probe needs no further unit setup
    // before it is reported dead.
    void Make(bool npc, UnitType type) {
        _isNpc = npc;
        type_ = type;
    }
    UnitType GetUnitType() const override { return type_; }

  private:
    UnitType type_ = UnitType::Warrior;
};

class LevelStatisticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old save object goes and the folder is redirected before the engine starts, so
        // player data created from here on belongs to the temporary folder.
        PlayerData::DestroyInstance();
        DataFolder::SetOverride(folder.Path());
        engine = std::make_unique<Engine>(1);
        statistics = GameObject::Create("Managers")->AddComponent<LevelStatistics>();
    }
    void TearDown() override {
        // The reverse of SetUp: the engine and the save object go while the override still holds,
        // so anything they write on the way out lands in the temporary folder.
        engine.reset();
        PlayerData::DestroyInstance();
        DataFolder::ClearOverride();
    }
    Unit* MakeUnit(bool npc, UnitType type) {
        ProbeUnit* unit = GameObject::Create("Unit")->AddComponent<ProbeUnit>();
        unit->Make(npc, type);
        return unit;
    }
    // A death as a dying unit reports it.
    void Dies(bool npc, UnitType type) {
        EventBus::Global().Execute(InGameEvents::EnemyDead, MakeUnit(npc, type));
    }
    void Stock(int id, int amount) {
        EventBus::Global().Execute(InGameEvents::ResourceChangedEvent, id, amount);
    }
    // Rounds to whole frames, since a plain cast would lose one if the product came out just below
    // a whole number. 2.0 s makes 120 frames.
    void Seconds(float s) { engine->RunFrames(static_cast<int>(std::lround(s * 60.0f)), 1.0f / 60.0f); }

    test::TempFolder folder;
    std::unique_ptr<Engine> engine;
    Ref<LevelStatistics> statistics;
};

TEST_F(LevelStatisticsTest, CountsWhatBelongsToTheLevelBeingPlayedAndStartsAgainWithTheNext) {
    EventBus& bus = EventBus::Global();
    Dies(true, UnitType::Warrior);  // nothing is being played yet
    Stock(2, 5);
    EXPECT_FALSE(statistics->Counting());
    EXPECT_EQ(statistics->EnemiesDefeated(), 0);
    EXPECT_TRUE(statistics->ResourcesGathered().empty());
    EXPECT_FALSE(statistics->ReportedLevelStatistics()) << "no level, nothing to report";

    bus.Execute(InGameEvents::LevelInitialized);
    Seconds(2.0f);
    Dies(true, UnitType::Warrior);
    Dies(true, UnitType::Archer);
    Dies(false, UnitType::Archer);
    Dies(false, UnitType::Worker);  // used up at a hub: spent, not lost
    Stock(1, 3);
    Stock(2, 4);
    Stock(2, -2);  // spent: the harvest stays what came in
    Stock(1, 1);
    EXPECT_NEAR(statistics->TimeTaken(), 2.0, 1e-6) << "the clock runs while the level is played";
    EXPECT_EQ(statistics->EnemiesDefeated(), 2);
    EXPECT_EQ(statistics->UnitsLost(), 1);
    // Resource 1 adds 3 + 1 = 4. Resource 2 takes the 4 and ignores the -2, so amounts spent do
    // not lower the harvest.
    EXPECT_EQ(statistics->ResourcesGathered(), (std::map<int, int>{{1, 4}, {2, 4}}));

    bus.Execute(InGameEvents::LevelCompleted);
    Seconds(1.0f);
    Dies(true, UnitType::Warrior);  // nothing fights after the win
    Dies(false, UnitType::Warrior);
    Stock(2, 5);                                // the coins left lying fly in
    bus.Execute(InGameEvents::LevelCompleted);  // a second word of the win moves nothing
    Seconds(1.0f);
    EXPECT_TRUE(statistics->LevelWon());
    EXPECT_NEAR(statistics->TimeTaken(), 2.0, 1e-6) << "the clock stops at the win";
    EXPECT_EQ(statistics->EnemiesDefeated(), 2);
    EXPECT_EQ(statistics->UnitsLost(), 1);
    // Resource 2 goes from 4 to 9 after the win, while the deaths sent beside it change nothing.
    EXPECT_EQ(statistics->ResourcesGathered(), (std::map<int, int>{{1, 4}, {2, 9}}));

    // Brought up before the report is requested, whose keys are names instead of ids: id 1 comes
    // out as wood and id 2 as coin.
    ResourcesManager::Instance();
    const auto report = statistics->ReportedLevelStatistics();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->won);
    EXPECT_NEAR(report->seconds, 2.0, 1e-6);
    EXPECT_EQ(report->gathered, (std::map<std::string, int>{{"coin", 9}, {"wood", 4}}))
        << "by the kinds' names";

    bus.Execute(InGameEvents::DeinitializeLevel);
    Stock(2, 7);  // the next level's, before it is set up
    // The 7 is dropped because counting ended with DeinitializeLevel, but the finished level's 9
    // can still be read.
    EXPECT_EQ(statistics->ResourcesGathered().at(2), 9);
    bus.Execute(InGameEvents::LevelInitialized);
    EXPECT_FALSE(statistics->LevelWon());
    EXPECT_EQ(statistics->EnemiesDefeated(), 0);
    EXPECT_EQ(statistics->UnitsLost(), 0);
    EXPECT_TRUE(statistics->ResourcesGathered().empty());
    EXPECT_NEAR(statistics->TimeTaken(), 0.0, 1e-9);
}

TEST_F(LevelStatisticsTest, AHarvestPastTheLargestNumberStaysThere) {
    EventBus::Global().Execute(InGameEvents::LevelInitialized);
    Stock(3, std::numeric_limits<int>::max());
    // A plain sum would overflow int, which is undefined behaviour in C++. The total has to stop
    // at the limit instead.
    Stock(3, std::numeric_limits<int>::max());
    EXPECT_EQ(statistics->ResourcesGathered().at(3), std::numeric_limits<int>::max());
}

TEST(LevelStatisticsClock, ShowsWholeSecondsAsAClockDoes) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded: 59.99 stays 0:59. Hours appear only when needed, and
    // minutes are then padded: 3723 = 3600 + 2 × 60 + 3 gives 1:02:03. Negative, NaN and infinite
    // times read 0:00. A huge finite time is held at 1e12 seconds, which is 277777777 hours, 46
    // minutes and 40 seconds.
    const Case cases[] = {{0.0, "0:00"},
                          {59.99, "0:59"},
                          {61.0, "1:01"},
                          {600.5, "10:00"},
                          {3723.0, "1:02:03"},
                          {-4.0, "0:00"},
                          {std::nan(""), "0:00"},
                          {std::numeric_limits<double>::infinity(), "0:00"},
                          {1e300, "277777777:46:40"}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelStatistics::ClockText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace fl
