// The campaign as a player meets it through taps: the banner's stars, the map, replays, the pause menu
// and its world pause, the pace switch and the levels' hints.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/flow/CampaignProgress.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/ComfortSettings.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcePack.h"
#include "game/environments/UnitSpot.h"
#include "game/map/LevelStatistics.h"
#include "game/map/RegionMap.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialUi.h"
#include "game/ui/CampaignMapUi.h"
#include "game/ui/PauseMenuUi.h"
#include "game/ui/UIManager.h"
#include "game/units/Health.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

class Campaign : public test::ScenarioRig {
  protected:
    // The game closed and started again on the same data folder.
    void Reopen() {
        TearDown();
        SetUp();
        BuildGame();
    }
    GameManager* Game() { return GameManager::Instance(); }
    UIManager* Ui() { return UIManager::Instance(); }
    std::string Scene() { return Game()->CurrentLevel() ? Game()->CurrentLevel()->SceneName : ""; }
    Button* NamedButton(const std::string& name) {
        for (Button* b : FindObjectsOfType<Button>())
            if (b->gameObject()->Name() == name) return b;
        return nullptr;
    }
    std::string NodeDetail(int level) {
        Button* b = NamedButton("MapLevel" + std::to_string(level));
        if (!b) return "";
        std::vector<UiText*> texts = b->gameObject()->GetComponentsInChildren<UiText>(true);
        return texts.size() > 1 ? texts[1]->Text() : "";
    }
    bool NodeOpen(int level) {
        Button* b = NamedButton("MapLevel" + std::to_string(level));
        return b && b->IsInteractable();
    }
    // Every fighter's and structure's health, summed: it moves while a fight runs.
    long HealthOnTheMap() {
        long sum = 0;
        for (Health* h : FindObjectsOfType<Health>())
            sum += h->CurrentHealth;
        return sum;
    }
    UnitSpot* FirstSpot() { return Map()->gameObject()->GetComponentInChildren<UnitSpot>(); }
    glm::vec3 FirstEnemy() {
        for (const auto& group : Map()->GetGroupOfEnemies())
            if (group)
                for (const auto& u : group->GetFightingUnits())
                    if (u) return u->GetGameObject()->transform().Position();
        return glm::vec3(0.0f);
    }
    // A squad sent onto the first enemy and left until blows land.
    bool StartFight() {
        const long before = HealthOnTheMap();
        test::Fingers::Drag(*engine, *script, FirstSpot()->SnappingPoint()->transform().Position(),
                            FirstEnemy());
        return RunUntil([&] { return HealthOnTheMap() < before - 3; }, 20);
    }
    // Level 1 won from a fresh save, its banner up and its buttons awake.
    void WinFirstLevel() {
        BuildGame();
        ASSERT_TRUE(Landed());
        TutorialManager::Instance()->SkipTutorial();
        WinLevel();
        Frames(100);
    }
};

TEST_F(Campaign, AWonLevelShowsOnTheMapWithItsStarsAndTheNextLevelPlaysFromIt) {
    WinFirstLevel();
    const CampaignProgress::Outcome& outcome = Game()->LastOutcome();
    EXPECT_EQ(outcome.stars, 3) << "won at once and nobody lost";
    TapButton("BannerMapButton");
    ASSERT_EQ(Game()->OpenModalScreen(), Ui()->CampaignMapUi());
    EXPECT_FALSE(Ui()->CompleteLevelUi()->IsShown()) << "one screen at a time";
    EXPECT_TRUE(NodeOpen(1));
    EXPECT_NE(NodeDetail(1).find(CampaignMapUi::StarsText(3)), std::string::npos) << NodeDetail(1);
    EXPECT_NE(NodeDetail(1).find("0:0"), std::string::npos) << "its best time: " << NodeDetail(1);
    EXPECT_TRUE(NodeOpen(2));
    EXPECT_NE(NodeDetail(2).find("Next"), std::string::npos);
    EXPECT_FALSE(NodeOpen(3)) << "later levels are locked";
    EXPECT_EQ(NodeDetail(3), "Locked");

    // Back goes to the banner; the map again and level 2 from it.
    TapButton("CloseMapButton");
    Frames(30);
    EXPECT_TRUE(Ui()->CompleteLevelUi()->IsShown());
    EXPECT_EQ(Game()->OpenModalScreen(), nullptr);
    Frames(100);
    TapButton("BannerMapButton");
    TapButton("MapLevel2");
    ASSERT_TRUE(Landed());
    EXPECT_EQ(Scene(), "level02");
    EXPECT_FALSE(CampaignProgress::Replaying());
    EXPECT_FALSE(Time::Paused()) << "the map let the world go";

    // Stars and best times are kept across a restart of the game.
    Reopen();
    ASSERT_TRUE(Landed());
    EXPECT_EQ(Scene(), "level02");
    const CampaignRecord::LevelBest* best = PlayerData::Instance().Campaign.Best(0);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->Stars, 3);
    EXPECT_LT(best->BestSeconds, 30);
}

// A replay raises the stars and pays for them once; the coins it picks up are not kept, and the
// campaign's level comes back as it stood.
TEST_F(Campaign, AReplayRaisesStarsWithoutKeepingTheCoinsItPicksUp) {
    WinFirstLevel();
    PlayerData& data = PlayerData::Instance();
    data.Campaign.Results.front().Stars = 1;  // as if level 1 had been won slowly, with losses
    TapNextLevel();
    ASSERT_TRUE(Landed());
    ASSERT_EQ(Scene(), "level02");
    data.AddResource(1, 7);  // wood of level 2 in hand
    const int coins = data.GetResource(2);

    TapButton("SettingsButton");
    ASSERT_EQ(Game()->OpenModalScreen(), Ui()->PauseMenuUi());
    TapButton("MapMenuButton");
    TapButton("MapLevel1");
    ASSERT_TRUE(Landed());
    ASSERT_EQ(Scene(), "level01");
    ASSERT_TRUE(CampaignProgress::Replaying());
    EXPECT_EQ(data.GetResource(1), 0) << "a level starts without wood";
    auto packs = FindObjectsOfType<ResourcePack>();
    ASSERT_FALSE(packs.empty()) << "a replay has its own records: the pack is back";
    TapWorld(packs[0]->transform().Position());
    EXPECT_GT(data.GetResource(2), coins) << "the pack's coins come in during the replay";
    WinLevel();
    EXPECT_EQ(Game()->LastOutcome().stars, 3);
    EXPECT_EQ(Game()->LastOutcome().bonusCoins, 2 * CampaignProgress::CoinsPerRaisedStar);
    EXPECT_EQ(data.Campaign.Best(0)->Stars, 3);

    TapNextLevel();
    ASSERT_TRUE(Landed());
    EXPECT_EQ(Scene(), "level02");
    EXPECT_FALSE(CampaignProgress::Replaying());
    EXPECT_EQ(data.LevelNumber, 2);
    EXPECT_EQ(data.GetResource(2), coins + 2 * CampaignProgress::CoinsPerRaisedStar)
        << "only the raised stars pay";
    EXPECT_EQ(data.GetResource(1), 7) << "level 2's wood is back";

    // Again: nothing left to raise, nothing paid.
    TapButton("SettingsButton");
    TapButton("MapMenuButton");
    TapButton("MapLevel1");
    ASSERT_TRUE(Landed());
    WinLevel();
    EXPECT_EQ(Game()->LastOutcome().bonusCoins, 0);
    TapNextLevel();
    ASSERT_TRUE(Landed());
    EXPECT_EQ(data.GetResource(2), coins + 2 * CampaignProgress::CoinsPerRaisedStar);
}

// A replay cut off by the game's end gives the stock back at the next start, not the replay's coins.
TEST_F(Campaign, AReplayLeftByClosingTheGameEndsAtTheNextStart) {
    WinFirstLevel();
    TapNextLevel();
    ASSERT_TRUE(Landed());
    const int coins = PlayerData::Instance().GetResource(2);
    TapButton("SettingsButton");
    TapButton("MapMenuButton");
    TapButton("MapLevel1");
    ASSERT_TRUE(Landed());
    PlayerData::Instance().AddResource(2, 40);
    Frames(80);  // written
    Reopen();
    ASSERT_TRUE(Landed());
    EXPECT_EQ(Scene(), "level02");
    EXPECT_FALSE(CampaignProgress::Replaying());
    EXPECT_EQ(PlayerData::Instance().LevelNumber, 2);
    EXPECT_EQ(PlayerData::Instance().GetResource(2), coins);
}

// The pause menu, settings and upgrades each hold the fight still; their own views still move.
TEST_F(Campaign, AnOpenMenuHoldsTheFightStillAndResumingLetsItGoOn) {
    struct Case {
        const char* what;
        std::vector<const char*> open;  // taps that open the screen
        std::vector<const char*> close;
    };
    const Case cases[] = {
        {"pause menu", {"SettingsButton"}, {"ResumeButton"}},
        {"settings", {"SettingsButton", "SettingsMenuButton"}, {"CloseSettingsButton", "ResumeButton"}},
        {"upgrades", {"UnitUpgradesButtonUi"}, {"CloseUpgradesButton"}},
    };
    for (const Case& c : cases) {
        Restart();
        BuildGame();
        ASSERT_TRUE(Landed()) << c.what;
        TutorialManager::Instance()->SkipTutorial();
        ASSERT_TRUE(StartFight()) << c.what;
        for (const char* tap : c.open)
            TapButton(tap);
        ASSERT_NE(Game()->OpenModalScreen(), nullptr) << c.what;
        const long health = HealthOnTheMap();
        const double clock = LevelStatistics::Instance()->TimeTaken();
        const float gameTime = Time::GameTime();
        Frames(180);
        EXPECT_EQ(HealthOnTheMap(), health) << c.what << ": no blow lands";
        EXPECT_DOUBLE_EQ(LevelStatistics::Instance()->TimeTaken(), clock) << c.what << ": the level's clock";
        EXPECT_FLOAT_EQ(Time::GameTime(), gameTime) << c.what;
        EXPECT_EQ(Game()->OpenModalScreen()->GetUIView()->GetState(), UIView::State::Visible)
            << c.what << ": its own animation ran to its end";
        for (const char* tap : c.close)
            TapButton(tap);
        EXPECT_EQ(Game()->OpenModalScreen(), nullptr) << c.what;
        EXPECT_FALSE(Time::Paused()) << c.what;
        Frames(120);
        EXPECT_LT(HealthOnTheMap(), health) << c.what << ": the fight goes on";
    }
}

TEST_F(Campaign, RestartLevelAsksFirstAndALostFocusOpensThePauseMenu) {
    BuildGame();
    ASSERT_TRUE(Landed());
    TutorialManager::Instance()->SkipTutorial();
    DefeatEnemiesOf(1);
    Frames(60);
    ASSERT_EQ(Map()->CurrentStageNumber(), 2);

    TapButton("SettingsButton");
    TapButton("RestartLevelMenuButton");
    auto* menu = dynamic_cast<PauseMenuUi*>(Ui()->PauseMenuUi());
    ASSERT_TRUE(menu->Asking());
    glm::vec2 at;
    EXPECT_FALSE(ButtonCentre("ResumeButton", at)) << "the question takes the choices' place";
    TapButton("RestartCancelButton");
    EXPECT_FALSE(menu->Asking());
    EXPECT_EQ(Map()->CurrentStageNumber(), 2) << "nothing restarted";
    TapButton("RestartLevelMenuButton");
    TapButton("RestartConfirmButton");
    ASSERT_TRUE(Landed());
    EXPECT_EQ(Map()->CurrentStageNumber(), 1);
    EXPECT_EQ(Game()->OpenModalScreen(), nullptr);
    EXPECT_FALSE(Time::Paused());

    // The one way a lost focus comes in: the player comes back to a paused level.
    GameManager::PauseOnLostFocus();
    EXPECT_EQ(Game()->OpenModalScreen(), Ui()->PauseMenuUi());
    EXPECT_TRUE(Time::Paused());
    TapButton("ResumeButton");
    EXPECT_FALSE(Time::Paused());
}

// What covers the game takes the touches meant for what it covers: under the banner the menu button is
// gone and a tap where it was opens nothing; over the pause menu the upgrades button is out of reach.
TEST_F(Campaign, AScreenOverTheGameTakesTheTouchesOfWhatItCovers) {
    BuildGame();
    ASSERT_TRUE(Landed());
    TutorialManager::Instance()->SkipTutorial();
    glm::vec2 menu, upgrades;
    ASSERT_TRUE(ButtonCentre("SettingsButton", menu));
    ASSERT_TRUE(ButtonCentre("UnitUpgradesButtonUi", upgrades));

    TapButton("SettingsButton");
    for (glm::vec2 corner : {glm::vec2(5, 5), glm::vec2(535, 955), glm::vec2(270, 100)})
        EXPECT_TRUE(UiSystem::Instance()->IsOverUi(corner))
            << "the menu's cover takes " << corner.x << "," << corner.y;
    TapAt(upgrades);
    EXPECT_EQ(Game()->OpenModalScreen(), Ui()->PauseMenuUi()) << "the upgrades did not open over it";
    EXPECT_FALSE(Ui()->UnitUpgradesUi()->IsShown());
    TapButton("SettingsMenuButton");
    EXPECT_EQ(Game()->OpenModalScreen(), Ui()->SettingsUi());
    EXPECT_FALSE(Ui()->PauseMenuUi()->IsShown()) << "settings took the menu's place";
    TapButton("CloseSettingsButton");
    EXPECT_EQ(Game()->OpenModalScreen(), Ui()->PauseMenuUi()) << "and closing it goes back to the menu";
    TapButton("ResumeButton");

    WinLevel();
    Frames(100);
    EXPECT_TRUE(UiSystem::Instance()->IsOverUi(menu)) << "the banner covers the menu button's place";
    TapAt(menu);
    TapAt(upgrades);
    EXPECT_EQ(Game()->OpenModalScreen(), nullptr);
    EXPECT_FALSE(Ui()->SettingsUi()->IsShown());
    EXPECT_FALSE(Ui()->UnitUpgradesUi()->IsShown());
    TapNextLevel();
    ASSERT_TRUE(Landed());
    EXPECT_EQ(Scene(), "level02");
    EXPECT_EQ(Game()->OpenModalScreen(), nullptr);
}

// Frames (real time, headless) a squad of level 1 takes to beat its first group, at the given pace.
TEST_F(Campaign, TwiceThePaceHalvesTheRealTimeOfAFightAndPlaysTheSameFight) {
    struct Run {
        int frames = 0;
        int lost = 0;
        int defeated = 0;
    };
    auto fight = [&](bool fast) {
        Restart();
        BuildGame();
        EXPECT_TRUE(Landed());
        TutorialManager::Instance()->SkipTutorial();
        if (fast) TapButton("SpeedButton");
        EXPECT_EQ(Time::TimeScale(), fast ? 2.0f : 1.0f);
        test::Fingers::Drag(*engine, *script, FirstSpot()->SnappingPoint()->transform().Position(),
                            FirstEnemy());
        Run run;
        const auto first = Map()->GetGroupOfEnemies().front();
        while (run.frames < 60 * 60 && first.Get()) {
            Frames(1);
            ++run.frames;
        }
        run.lost = LevelStatistics::Instance()->UnitsLost();
        run.defeated = LevelStatistics::Instance()->EnemiesDefeated();
        return run;
    };
    const Run normal = fight(false);
    const Run fast = fight(true);
    EXPECT_EQ(ComfortSettings::Load(ComfortSettings::Path()).GameSpeed, 2) << "kept in the comforts";
    const Run again = fight(true);
    ASSERT_LT(normal.frames, 60 * 60) << "the group fell";
    EXPECT_NEAR(fast.frames, normal.frames / 2.0, normal.frames * 0.15)
        << normal.frames << " vs " << fast.frames;
    EXPECT_EQ(again.frames, fast.frames) << "the same taps play the same fight";
    EXPECT_EQ(again.lost, fast.lost);
    EXPECT_EQ(again.defeated, fast.defeated);
}

// Each level from 2 on opens, the first time, with its hint at what it brings; once seen it stays away,
// and "Replay tutorial" brings it back.
TEST_F(Campaign, EachLevelsHintShowsOnce) {
    for (int level = 2; level <= 12; ++level) {
        Restart();
        PlayerData& data = PlayerData::Instance();
        data.CurrentLevelIndex = level - 1;
        data.LevelNumber = level;
        data.TutorialStage = 99;
        BuildGame();
        ASSERT_TRUE(Landed()) << level;
        auto* view = TutorialManager::Instance()->View();
        ASSERT_TRUE(RunUntil([&] { return view->IsShown(); }, 3)) << "level " << level;
        EXPECT_FALSE(view->HintText().empty());
        EXPECT_TRUE(data.Campaign.HintSeen(level - 1));
        if (level != 4) continue;
        TapButton("SkipTutorialButton");
        EXPECT_FALSE(view->IsShown());
        TapButton("SettingsButton");
        TapButton("RestartLevelMenuButton");
        TapButton("RestartConfirmButton");
        ASSERT_TRUE(Landed());
        EXPECT_FALSE(RunUntil([&] { return view->IsShown(); }, 3)) << "seen once";
        TapButton("SettingsButton");
        TapButton("SettingsMenuButton");
        TapButton("ReplayTutorialButton");
        TapButton("CloseSettingsButton");
        TapButton("RestartLevelMenuButton");
        TapButton("RestartConfirmButton");
        ASSERT_TRUE(Landed());
        EXPECT_TRUE(RunUntil([&] { return view->IsShown(); }, 3)) << "brought back";
    }
}

}  // namespace
}  // namespace fl
