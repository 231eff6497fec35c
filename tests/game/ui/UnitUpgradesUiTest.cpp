// The upgrades panel on the HUD: its rows by unlocked kind, affordability, the upgrade and its events,
// and the button that opens it.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/ui/Ui.h"
#include "game/content/UnitTemplates.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnitUpgradeUi.h"
#include "game/ui/UnitUpgradesButtonUi.h"
#include "game/ui/UnitUpgradesUi.h"
#include "game/units/UnitManager.h"
#include "support/BalanceTables.h"
#include "support/GameFixture.h"

namespace fl {
namespace {

// Runs the upgrades panel inside a loaded level and checks what the player would see, pay and get.
// Start fills small balance tables, brings up the managers and loads the level, so it has to come
// before a test touches the panel or the player's data. From there the tests act through
// GameManager, the panel or a row's button, and read the result back from the row texts,
// PlayerData and the events on the global bus.
constexpr int kCoin = 2;

// Both handlers write to one list, so a test can compare the order of two different events and not
// just that each was raised.
struct EventLog {
    std::vector<std::string> names;
    void OnResource(int, int amount) { names.push_back("resource " + std::to_string(amount)); }
    void OnLevel(UnitType type, int level) {
        names.push_back(std::string(UnitTypeName(type)) + " " + std::to_string(level));
    }
};

class UnitUpgrades : public test::GameFixture {
  protected:
    void Start(int levelNumber = 1) {
        // The warrior has two levels and the archer one, which lets a test reach the end of a
        // table with a single upgrade.
        tables.Load({{"WarriorUnitInfo",
                      "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"
                      "1,10,2,0,2.00,30,3\n2,11,3,0,2.00,40,3\n"},
                     {"ArcherUnitInfo",
                      "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"
                      "1,7,2,0,1.80,25,3\n"}});
        AddLevel("level", SimpleLevel(1, 1));
        StartManagers(true);
        // This number decides which kinds are unlocked and is separate from the scene index below:
        // Start(4) still loads scene 0.
        PlayerData::Instance().LevelNumber = levelNumber;
        UnitManager::Instance()->SetTemplateLabel(UnitTemplates::TemplateLabel);
        GameManager::Instance()->LoadLevelScene(0);
        Frames(6);
    }
    UnitUpgradesUi* Panel() { return dynamic_cast<UnitUpgradesUi*>(UIManager::Instance()->UnitUpgradesUi()); }
    // Empty and inactive rows are skipped, so an index into the result counts shown rows and may
    // differ from the index in Rows().
    std::vector<UnitUpgradeUi*> ShownRows() {
        std::vector<UnitUpgradeUi*> out;
        for (const auto& r : Panel()->Rows())
            if (r && r->gameObject()->ActiveSelf()) out.push_back(r.Get());
        return out;
    }
    // An unset text becomes a string no row shows, so the test fails on a comparison instead of
    // dereferencing null.
    static std::string Text(const Ref<UiText>& t) { return t ? t->Text() : "<none>"; }
    test::BalanceTables tables;
};

TEST_F(UnitUpgrades, TheLevelOpensWithTheButtonWhichOpensThePanelAndLocksTheMap) {
    Start();
    UIViewWrapper* button = UIManager::Instance()->UnitUpgradesButtonUi();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsShown()) << "the button is on the HUD from the level's start";
    EXPECT_FALSE(Panel()->IsShown()) << "the panel waits for it";
    // The handler is called directly and no frame runs before the checks, so the views and the
    // input lock must switch at once.
    dynamic_cast<UnitUpgradesButtonUi*>(button)->OnUnitUpgradeButton();
    EXPECT_TRUE(Panel()->IsShown());
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(GameManager::Instance()->PlayerInputEnabled());
    Panel()->ClosePanel();
    EXPECT_FALSE(Panel()->IsShown());
    EXPECT_TRUE(button->IsShown());
    EXPECT_TRUE(GameManager::Instance()->PlayerInputEnabled());
}

TEST_F(UnitUpgrades, RowsListTheKindsUnlockedByTheLevelNumberInTheirOrder) {
    Start(4);
    // The panel gets its own rows back, so only the list of kinds and unlock levels changes. Level
    // number 4 reaches 1 and 3 but not 5.
    Panel()->Configure({{UnitType::Warrior, 1}, {UnitType::Archer, 3}, {UnitType::ArmoredKnight, 5}},
                       Panel()->Rows());
    GameManager::Instance()->ShowUnitUpgradesUi();
    auto rows = ShownRows();
    ASSERT_EQ(rows.size(), 2u) << "the third kind waits for level 5";
    EXPECT_EQ(rows[0]->ShownUnitType(), UnitType::Warrior);
    EXPECT_EQ(rows[1]->ShownUnitType(), UnitType::Archer);
    // At level 1 the gain is the difference to the next table row: health 11 - 10 and damage 3 - 2
    // both give +1. The price comes from the current row, 30, not from the next one, 40.
    const auto& f = rows[0]->GetFields();
    EXPECT_EQ(Text(f.levelText), "LVL 1");
    // What the next level gives stands beside each figure before it is bought.
    EXPECT_EQ(Text(f.healthText), "<sprite name=\"RI_HP\">10 +1");
    EXPECT_EQ(Text(f.damageText), "<sprite name=\"RI_Attack\">2 +1");
    EXPECT_EQ(Text(f.upgradeCostText), "<sprite name=\"RI_Coin\">30");
}

TEST_F(UnitUpgrades, AnUpgradeNeedsTheWholePriceAndRaisesTheSpendBeforeTheNewLevel) {
    Start();
    GameManager::Instance()->ShowUnitUpgradesUi();
    Frames(40);  // the panel has come in and takes touches
    PlayerData& data = PlayerData::Instance();
    data.AddResource(kCoin, 29);
    UnitUpgradeUi* row = ShownRows().at(0);
    EXPECT_FALSE(row->GetFields().upgradeButton->Interactable()) << "one coin short";
    // Asking the panel directly goes round the disabled button, so the refusal must hold in the
    // panel too.
    EXPECT_FALSE(Panel()->TryUpgrade(UnitType::Warrior));
    EXPECT_EQ(data.GetUnitLevel(UnitType::Warrior), 1);

    EventLog log;
    auto& bus = EventBus::Global();
    data.AddResource(kCoin, 1);
    EXPECT_TRUE(row->GetFields().upgradeButton->Interactable()) << "the row follows the coins live";
    // Listening starts after the last coin is added, so the log holds the purchase alone.
    bus.Register(InGameEvents::ResourceChangedEvent, &log, &EventLog::OnResource);
    bus.Register(InGameEvents::UnitLevelUpdated, &log, &EventLog::OnLevel);
    row->GetFields().upgradeButton->Click();
    // The global bus outlives this local log, so the handlers must be removed before the test
    // returns.
    bus.Unregister(InGameEvents::ResourceChangedEvent, &log, &EventLog::OnResource);
    bus.Unregister(InGameEvents::UnitLevelUpdated, &log, &EventLog::OnLevel);
    // The resource event carries the change, not the balance: 30 coins less leaves 0.
    EXPECT_EQ(log.names, (std::vector<std::string>{"resource -30", "Warrior 2"}));
    EXPECT_EQ(data.GetResource(kCoin), 0);
    EXPECT_EQ(data.GetUnitLevel(UnitType::Warrior), 2);
    EXPECT_EQ(Text(row->GetFields().levelText), "LVL 2");
    EXPECT_EQ(Text(row->GetFields().healthText), "<sprite name=\"RI_HP\">11") << "the table's last level";
    EXPECT_EQ(Text(row->GetFields().upgradeCostText), "<sprite name=\"RI_Coin\">40");
}

TEST_F(UnitUpgrades, PastTheTablesLastRowTheFirstRowIsShownAndCharged) {
    Start(3);  // archers are listed from level 3, with the archery
    PlayerData& data = PlayerData::Instance();
    data.AddResource(kCoin, 100);
    EXPECT_TRUE(Panel()->TryUpgrade(UnitType::Archer));  // level 1 → 2: the table has no row 2
    // The price is the level 1 row's: 100 - 25 = 75.
    EXPECT_EQ(data.GetResource(kCoin), 75);
    GameManager::Instance()->ShowUnitUpgradesUi();
    UnitUpgradeUi* archers = ShownRows().at(1);
    // The archers are now at level 2, which has no row, so health 7 and price 25 come from row 1,
    // and no gain is shown beside the health.
    EXPECT_EQ(Text(archers->GetFields().healthText), "<sprite name=\"RI_HP\">7");
    EXPECT_EQ(Text(archers->GetFields().upgradeCostText), "<sprite name=\"RI_Coin\">25");
}

}  // namespace
}  // namespace fl
