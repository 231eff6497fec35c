/*
 * Runs BalanceManager over small CSV tables in a temporary folder and checks what its getters
 * answer for rows that exist, rows that do not, and tables that are empty, malformed or absent.
 * The tables load when the manager's object becomes active, so the folder has to be named before
 * that. Later tests check tables through a relative path, parse decimals under a comma locale, and
 * load the shipped tables from the default folder.
 */
#include "game/core/balance/BalanceManager.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <map>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/base/ContentReport.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

using test::TempFolder;
using Costs = std::vector<ResourceCost>;
constexpr int Wood = 1, Coin = 2, Stone = 3, Iron = 4;  // ids of the shipped resources.json

// Header-only tables, keyed by file name without the extension. They let a test supply just the
// tables it cares about while the manager still finds a file for each of the others.
const std::map<std::string, std::string> kEmptyTables = {
    {"BuildingCost", "Name,Level,Wood,Stone,Iron,Coin\n"},
    {"UnitCost", "Name,BuildingsCount,Wood,Stone,Leather,Coin\n"},
    {"WarriorUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"},
    {"ArmoredWarriorUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"},
    {"ArrowTowerInfo", "Level,Health,Damage,ArrowsCount,AttackDelay\n"},
    {"ArcherUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"},
    {"HeavyKnightUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"},
    {"SpearWarriorUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"},
};

// Gives each test its own folder and engine, with Load as the usual way to get a manager that has
// already read its tables.
class BalanceManagerTest : public ::testing::Test {
  protected:
    // A manager reading the given tables (the others empty) from a temporary folder.
    BalanceManager& Load(const std::map<std::string, std::string>& tables) {
        // The loop runs over the names in kEmptyTables, so an entry in tables under another name
        // is silently left unwritten.
        for (const auto& [name, text] : kEmptyTables) {
            auto it = tables.find(name);
            TempFolder::WriteText(folder_ / (name + ".csv"), it == tables.end() ? text : it->second);
        }
        GameObject* go = GameObject::Create("Balance");
        // Adding the component to an active object would wake it at once and load from the default
        // folder, so the object stays inactive until the folder is set.
        go->SetActive(false);
        auto* manager = go->AddComponent<BalanceManager>();
        manager->SetBalanceFolderName(folder_.Path().string());
        go->SetActive(true);  // wakes and loads
        return *manager;
    }

    // Declared before the engine and therefore destroyed after it, so the files outlive the
    // objects that read them.
    TempFolder folder_;
    Engine engine_;
};

// The lookup tries name and level, then the first row with that name whatever its case, then the
// first row of the table.
TEST_F(BalanceManagerTest, BuildingCostsFallBackToTheNameThenToTheFirstRow) {
    BalanceManager& b = Load({{"BuildingCost",
                               "Name,Level,Wood,Stone,Iron,Coin\n"
                               "Archery,1,20,5,0,0\n"
                               "Barracks,1,10,0,5,3\n"
                               "Barracks,2,16,2,8,0\n"}});
    // Costs compare in order as well as in content. The row's Coin of 0 gives no entry at all
    // instead of an entry with quantity 0.
    EXPECT_EQ(b.GetBuildingCost("Barracks", 2), (Costs{{Wood, 16}, {Stone, 2}, {Iron, 8}}));
    // Asked in lower case at a level without a row: the first Barracks row, wood-coin-stone-iron, no zeros.
    EXPECT_EQ(b.GetBuildingCost("barracks", 3), (Costs{{Wood, 10}, {Coin, 3}, {Iron, 5}}));
    // No row is named Castle, so the answer is the Archery row, which stands first in the table.
    EXPECT_EQ(b.GetBuildingCost("Castle", 1), (Costs{{Wood, 20}, {Stone, 5}}));
    EXPECT_EQ(b.GetBuildingCost("Barracks", 1), (Costs{{Wood, 10}, {Coin, 3}, {Iron, 5}}));
}

// Stone and Leather are non-zero in every row, so charging either of them would add an entry and
// fail the comparison.
TEST_F(BalanceManagerTest, UnitCostsChargeWoodAndCoinOnly) {
    BalanceManager& b = Load({{"UnitCost",
                               "Name,BuildingsCount,Wood,Stone,Leather,Coin\n"
                               "Warrior,1,4,7,9,4\n"
                               "Warrior,2,8,7,9,0\n"
                               "Archer,1,0,7,0,6\n"}});
    EXPECT_EQ(b.GetUnitsCost("Warrior", 1), (Costs{{Wood, 4}, {Coin, 4}}));
    EXPECT_EQ(b.GetUnitsCost("WARRIOR", 2), (Costs{{Wood, 8}}));
    // Archer has no row for a count of 3 and falls back to its row for 1, whose Wood of 0 is
    // dropped.
    EXPECT_EQ(b.GetUnitsCost("Archer", 3), (Costs{{Coin, 6}}));
    EXPECT_EQ(b.GetUnitsCost("Knight", 1), (Costs{{Wood, 4}, {Coin, 4}}));
}

// With no row to fall back to, costs come back empty and the info lookups false, while the number
// getters answer 1, or 10 for level cost and gold reward.
TEST_F(BalanceManagerTest, EmptyTablesAnswerTheFixedFallbacks) {
    BalanceManager& b = Load({});
    EXPECT_TRUE(b.GetBuildingCost("Barracks", 1).empty());
    EXPECT_TRUE(b.GetUnitsCost("Warrior", 1).empty());
    EXPECT_FALSE(b.GetWarriorInfo(1));
    EXPECT_FALSE(b.GetArrowTowerInfo(1));
    for (UnitType t : {UnitType::Warrior, UnitType::ArmoredKnight, UnitType::Archer, UnitType::HeavyKnight,
                       UnitType::SpearWarrior}) {
        EXPECT_EQ(b.GetHealth(t, 1), 1);
        EXPECT_EQ(b.GetDamage(t, 1), 1);
        EXPECT_FLOAT_EQ(b.GetSpeed(t, 1), 1.0f);
        EXPECT_EQ(b.GetUnitLevelCost(t, 1), 10);
        EXPECT_EQ(b.GetUnitGoldReward(t, 1), 10);
    }
    EXPECT_FLOAT_EQ(b.GetArrowTowerAttackDelay(1), 1.0f);
    EXPECT_EQ(b.GetArrowTowerArrowsCount(1), 1);
    EXPECT_EQ(b.GetArrowTowerHealth(1), 1);
    EXPECT_EQ(b.GetArrowTowerDamage(1), 1);
    EXPECT_EQ(b.GetMaxUnitLevel(), 1);
}

// Both unit tables share the same text, so the expected numbers can be read off these three rows.
TEST_F(BalanceManagerTest, UnitRowsFallBackToTheFirstRowAndTypesWithoutTablesToFixedNumbers) {
    const std::string melee =
        "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"
        "1,10,2,0,2.0,30,3\n"
        "2,11,3,0,2.25,40,4\n"
        "3,13,4,0,2.5,55,5\n";
    BalanceManager& b = Load(
        {{"WarriorUnitInfo", melee},
         {"ArcherUnitInfo", melee},
         {"ArrowTowerInfo", "Level,Health,Damage,ArrowsCount,AttackDelay\n1,30,2,2,3.0\n2,34,3,3,2.75\n"}});
    EXPECT_EQ(b.GetHealth(UnitType::Warrior, 2), 11);
    EXPECT_FLOAT_EQ(b.GetSpeed(UnitType::Archer, 2), 2.25f);
    EXPECT_EQ(b.GetUnitGoldReward(UnitType::Warrior, 3), 5);
    // Above the last row: the first row, not the last.
    EXPECT_EQ(b.GetHealth(UnitType::Warrior, 12), 10);
    // Level 12 costs 30 as in row 1; clamping to the last row would give 55.
    EXPECT_EQ(b.GetUnitLevelCost(UnitType::Warrior, 12), 30);
    EXPECT_EQ(b.GetMaxUnitLevel(), 3);
    // No table for these types, whatever the level.
    EXPECT_EQ(b.GetDamage(UnitType::Worker, 5), 1);
    EXPECT_EQ(b.GetUnitLevelCost(UnitType::General, 1), 10);
    EXPECT_EQ(b.GetUnitGoldReward(UnitType::Worker, 1), 10);
    EXPECT_FLOAT_EQ(b.GetSpeed(UnitType::General, 1), 1.0f);
    // A type whose table is empty.
    EXPECT_EQ(b.GetHealth(UnitType::HeavyKnight, 1), 1);
    // Towers.
    EXPECT_FLOAT_EQ(b.GetArrowTowerAttackDelay(2), 2.75f);
    EXPECT_EQ(b.GetArrowTowerArrowsCount(2), 3);
    // Towers follow the same rule: level 9 has no row, so health and damage come from row 1 as 30
    // and 2.
    EXPECT_EQ(b.GetArrowTowerHealth(9), 30);
    EXPECT_EQ(b.GetArrowTowerDamage(9), 2);
}

TEST_F(BalanceManagerTest, MalformedLinesAreReportedOnceWithTheirPlaceAndSkipped) {
    test::LogCapture log;
    BalanceManager& b = Load({{"WarriorUnitInfo",
                               "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"
                               "1,10,2,0,2.0,30,3\n"
                               "2,11,3\n"
                               "3,lots,4,0,2.5,55,5\n"
                               "4,13,4,0,fast,55,5\n"
                               "5,16,5,0,2.5,70,6\n"}});
    // Only the rows for levels 1 and 5 survive, so the maximum is the highest level present and
    // not the number of rows.
    EXPECT_EQ(b.GetMaxUnitLevel(), 5);
    EXPECT_EQ(b.GetHealth(UnitType::Warrior, 3), 10);  // the skipped row falls back to the first
    EXPECT_EQ(b.GetHealth(UnitType::Warrior, 5), 16);
    // Asks again for a skipped level, so that the count of three errors also proves that lookups
    // do not repeat the report.
    b.GetHealth(UnitType::Warrior, 3);
    ASSERT_EQ(log.Count(Log::Level::Error), 3u);
    const std::string file = (folder_ / "WarriorUnitInfo.csv").string();
    EXPECT_TRUE(log.Contains(file + ": line 3: expected 7 cells, found 3"));
    EXPECT_TRUE(log.Contains(file + ": line 4: Health 'lots' is not a whole number"));
    EXPECT_TRUE(log.Contains(file + ": line 5: Speed 'fast' is not a decimal number"));
}

TEST_F(BalanceManagerTest, CheckingAFolderNamedFromTheWorkingFolderReadsThatFolder) {
    // As `frontline check-content content` names it: relative to where the command runs.
    const auto balance = folder_ / "content" / "balance";
    std::filesystem::create_directories(balance);
    for (const auto& [name, text] : kEmptyTables)
        TempFolder::WriteText(balance / (name + ".csv"), text);
    // Written after the loop so that it replaces the header-only table and leaves exactly one
    // faulty row in the folder.
    TempFolder::WriteText(balance / "ArrowTowerInfo.csv",
                          "Level,Health,Damage,ArrowsCount,AttackDelay\n1,5,2\n");
    // The working folder belongs to the whole process. It is put back before the assertions, since
    // a failed ASSERT leaves the test at once and would strand later tests in a deleted folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    ContentReport report;
    BalanceManager::CheckTables("content/balance", report);
    std::filesystem::current_path(previous);
    ASSERT_EQ(report.Problems().size(), 1u) << ::testing::PrintToString(report.Problems());
    EXPECT_NE(report.Problems()[0].find("ArrowTowerInfo.csv: line 2: expected 5 cells, found 3"),
              std::string::npos)
        << report.Problems()[0];
}

// Load would write a file for every table, so the manager is set up by hand here. The log capture
// starts first because the report comes while the object wakes.
TEST_F(BalanceManagerTest, MissingTableIsReportedAndAnswersFallbacks) {
    std::filesystem::remove(folder_ / "ArrowTowerInfo.csv");
    test::LogCapture log;
    GameObject* go = GameObject::Create("Balance");
    go->SetActive(false);
    auto* b = go->AddComponent<BalanceManager>();
    b->SetBalanceFolderName(folder_.Path().string());
    go->SetActive(true);
    EXPECT_EQ(b->GetArrowTowerHealth(1), 1);
    EXPECT_TRUE(log.Contains("ArrowTowerInfo.csv: balance table cannot be read"));
}

// glibc keeps a small buffer for LOCPATH for the rest of the run; that is not our leak to report.
class LeakCheckPause {
  public:
#if defined(__SANITIZE_ADDRESS__)
    // Allocations made by this thread between the two calls are left out of the leak report. The
    // calls must stay paired, which the scope of the object ensures.
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#endif
};

// A locale whose decimal separator is a comma, built from the system's sources when none is installed.
bool UseCommaDecimalLocale(const TempFolder& scratch) {
    [[maybe_unused]] LeakCheckPause pause;
    // setlocale returns null for a locale that is not installed, so the first one available wins.
    // On success it changes the C locale of the whole process, and the caller has to restore it.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) return true;
    const std::string target = (scratch / "locales").string();
    std::filesystem::create_directories(target);
    const std::string command = "localedef -i de_DE -f UTF-8 " + target + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    // Makes glibc look for locales in the scratch folder, which must therefore exist for as long
    // as the locale may be loaded.
    setenv("LOCPATH", target.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// Setting a named global C++ locale also sets the C locale, so the call that selects "C" comes
// second to have the last word.
void RestoreClassicLocale(const std::locale& previous) {
    [[maybe_unused]] LeakCheckPause pause;
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

TEST_F(BalanceManagerTest, DecimalsUseAPointWhateverTheLocale) {
    TempFolder scratch;
    if (!UseCommaDecimalLocale(scratch))
        GTEST_SKIP() << "no comma-decimal locale can be made on this machine";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    std::locale previous;
    {
        [[maybe_unused]] LeakCheckPause pause;
        // The same locale for the streams, so a parser built on either would see the comma.
        previous = std::locale::global(std::locale(std::setlocale(LC_ALL, nullptr)));
    }
    BalanceManager& b = Load(
        {{"ArcherUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n1,7,2,0,1.25,30,3\n"},
         {"ArrowTowerInfo", "Level,Health,Damage,ArrowsCount,AttackDelay\n1,30,2,2,2.75\n"}});
    // Both values are read while the comma locale is active and checked only after it is restored.
    // A parser that obeyed the locale would stop at the point and read 1.25 as 1.
    const float speed = b.GetSpeed(UnitType::Archer, 1);
    const float delay = b.GetArrowTowerAttackDelay(1);
    RestoreClassicLocale(previous);
    EXPECT_FLOAT_EQ(speed, 1.25f);
    EXPECT_FLOAT_EQ(delay, 2.75f);
}

TEST_F(BalanceManagerTest, ShippedTablesLoadCleanlyWithTenLevelsAndEveryBuildingLevel) {
    test::LogCapture log;
    GameObject* go = GameObject::Create("Balance");
    // The object is active from the start and no folder is named, so adding the component loads
    // the shipped tables immediately, with the log already capturing.
    auto* b = go->AddComponent<BalanceManager>();
    EXPECT_EQ(log.Count(Log::Level::Error), 0u);
    EXPECT_GE(b->GetMaxUnitLevel(), 10);
    // A level that has no row answers the level-1 row, so a grown value proves the row is there.
    for (UnitType t : {UnitType::Warrior, UnitType::ArmoredKnight, UnitType::Archer, UnitType::HeavyKnight,
                       UnitType::SpearWarrior}) {
        SCOPED_TRACE(static_cast<int>(t));
        for (int level = 2; level <= 10; ++level) {
            // For whole numbers this means "not lower than the level before": health may stay
            // level, while the cost below must rise. If costs ran 30, 40 and level 3 had no row,
            // it would answer 30 and fail.
            EXPECT_GT(b->GetHealth(t, level), b->GetHealth(t, level - 1) - 1);
            EXPECT_GT(b->GetUnitLevelCost(t, level), b->GetUnitLevelCost(t, level - 1));
        }
        EXPECT_GT(b->GetSpeed(t, 1), 1.0f);
    }
    for (int level = 2; level <= 10; ++level)
        EXPECT_GT(b->GetArrowTowerHealth(level), b->GetArrowTowerHealth(level - 1));
    for (const char* building : {"Barracks", "Archery", "ArmoredKnightBarracks", "WorkerHome"}) {
        SCOPED_TRACE(building);
        const Costs one = b->GetBuildingCost(building, 1);
        EXPECT_FALSE(one.empty());
        // A missing level would answer the building's first row, so three costs that all differ
        // show that levels 2 and 3 have rows of their own.
        EXPECT_NE(b->GetBuildingCost(building, 2), one);
        EXPECT_NE(b->GetBuildingCost(building, 3), one);
        EXPECT_NE(b->GetBuildingCost(building, 3), b->GetBuildingCost(building, 2));
    }
    EXPECT_EQ(b->GetBuildingCost("Barracks", 1), (Costs{{Wood, 10}}));
}

}  // namespace
}  // namespace fl
