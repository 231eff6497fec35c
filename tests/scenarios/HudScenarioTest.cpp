// What the player sees of the HUD and the map around it, and what the HUD's buttons do, through taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/fx/FloatingText.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/ui/Ui.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcePack.h"
#include "game/map/EnemyCastle.h"
#include "game/map/RegionMap.h"
#include "game/ui/CoinsUi.h"
#include "game/ui/CollectFlight.h"
#include "game/ui/UIManager.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

class HudScenario : public test::ScenarioRig {
  protected:
    static RectTransform* Rect(const char* name) {
        for (RectTransform* r : FindObjectsOfType<RectTransform>())
            if (r->gameObject()->Name() == name) return r;
        return nullptr;
    }
    // The first shown HUD panel that covers a screen point, or null.
    static const char* PanelAt(glm::vec2 point) {
        UiSystem::Instance()->Layout();
        for (const char* name : {"MainStorageUi", "CoinsUi", "SettingsButton", "BattleProgressionUi"})
            if (RectTransform* r = Rect(name); r && r->LaidOut() && r->ScreenRect().Contains(point))
                return name;
        return nullptr;
    }
};

TEST_F(HudScenario, AfterTheFlightTheCastleAndThePackShowBesideTheHud) {
    for (glm::ivec2 screen :
         {glm::ivec2{540, 960}, glm::ivec2{540, 1170}, glm::ivec2{360, 1000}, glm::ivec2{960, 540}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        Restart();
        BuildGame(false, screen);
        // Right as the flight ends: a fresh save's tutorial draws the camera on to its first step then.
        for (int i = 0; i < 300 && !(Map() && NewGameplayManager::Instance()->OpeningFlightDone()); ++i)
            Frames(1);
        ASSERT_NE(Map(), nullptr);
        ASSERT_TRUE(NewGameplayManager::Instance()->OpeningFlightDone());
        Camera* camera = Camera::Main();
        const glm::vec2 size(screen);
        auto expectSeen = [&](const std::string& what, glm::vec3 world, float edge) {
            const glm::vec3 p = camera->WorldToScreenPoint(world);
            EXPECT_GT(p.z, 0.0f) << what;
            EXPECT_TRUE(p.x >= edge * size.x && p.x <= (1 - edge) * size.x && p.y >= edge * size.y &&
                        p.y <= (1 - edge) * size.y)
                << what << " at " << p.x << ", " << p.y << " is off the screen";
            const char* panel = PanelAt({p.x, p.y});
            EXPECT_EQ(panel, nullptr) << what << " lies under " << (panel ? panel : "");
        };
        EnemyCastle* castle = Map()->EnemyCastle();
        ASSERT_NE(castle, nullptr);
        const glm::vec3 c = castle->transform().Position();
        // Its walls' corners at the foot and at the towers' tops, and the top of the keep.
        for (float x : {-2.5f, 2.5f})
            for (float z : {-2.5f, 2.5f})
                for (float y : {0.0f, 4.0f})
                    expectSeen("the castle", c + glm::vec3(x, y, z), 0.0f);
        expectSeen("the castle's keep", c + glm::vec3(0, 5.4f, 0), 0.0f);
        const auto packs = FindObjectsOfType<ResourcePack>();
        ASSERT_EQ(packs.size(), 1u);
        expectSeen("the resource pack", packs[0]->transform().Position(), 0.06f);
    }
}

TEST_F(HudScenario, ACollectedPackSendsEachRewardToItsCounterWhichPulsesThenAllIsStill) {
    BuildGame(false);
    Frames(300);
    Camera* camera = Camera::Main();
    ResourcePack* pack = FindObjectOfType<ResourcePack>();
    ASSERT_NE(pack, nullptr);
    const glm::vec3 packAt = pack->transform().Position();  // the pack is gone once collected
    const glm::vec3 at = camera->WorldToScreenPoint(packAt);
    EXPECT_TRUE(FindObjectsOfType<CollectFlight>().empty()) << "nothing flies before a tap";
    UiSystem::Instance()->Layout();
    TapAt({at.x, at.y});

    // Level 1's pack holds wood and coins: one icon for each, each heading for its own counter.
    UiSystem::Instance()->Layout();
    std::vector<CollectFlight*> flights = FindObjectsOfType<CollectFlight>();
    ASSERT_EQ(flights.size(), 2u);
    RectTransform* storage = Rect("MainStorageUi");
    RectTransform* coins = Rect("CoinsUi");
    ASSERT_TRUE(storage && coins);
    int toStorage = 0, toCoins = 0;
    std::vector<float> before;
    for (CollectFlight* f : flights) {
        toStorage += storage->ScreenRect().Contains(f->ScreenTarget());
        toCoins += coins->ScreenRect().Contains(f->ScreenTarget());
        EXPECT_GT(f->Progress(), 0.0f);
        EXPECT_LT(f->Progress(), 1.0f);
        before.push_back(glm::distance(f->ScreenPosition(), f->ScreenTarget()));
    }
    EXPECT_EQ(toStorage, 1);
    EXPECT_EQ(toCoins, 1);
    // And a "+n" rises over the pack for each gain.
    std::vector<std::string> gains;
    for (FloatingText* t : FindObjectsOfType<FloatingText>())
        if (t->gameObject()->ActiveInHierarchy()) gains.push_back(t->Text());
    ASSERT_EQ(gains.size(), 2u);
    std::sort(gains.begin(), gains.end());
    EXPECT_EQ(gains[0].rfind("+10 ", 0), 0u) << gains[0];
    EXPECT_EQ(gains[1].rfind("+5 ", 0), 0u) << gains[1];
    Frames(22);  // past two thirds of the way in time; it speeds up as it goes
    UiSystem::Instance()->Layout();
    for (size_t i = 0; i < flights.size(); ++i)
        EXPECT_LT(glm::distance(flights[i]->ScreenPosition(), flights[i]->ScreenTarget()), before[i] * 0.8f)
            << "on its way";

    // Landed: the icons are gone and the coin counter has pulsed.
    RectTransform* coinText = nullptr;
    for (CoinsUi* c : FindObjectsOfType<CoinsUi>())
        coinText = c->Counter()->gameObject()->GetComponent<RectTransform>();
    ASSERT_NE(coinText, nullptr);
    bool pulsed = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        pulsed |= coinText->transform().LocalScale().x > 1.05f;
    }
    EXPECT_TRUE(pulsed);
    EXPECT_TRUE(FindObjectsOfType<CollectFlight>().empty());
    EXPECT_NEAR(coinText->transform().LocalScale().x, 1.0f, 1e-3f) << "the pulse ends at rest";
    Frames(40);
    for (FloatingText* t : FindObjectsOfType<FloatingText>())
        EXPECT_FALSE(t->gameObject()->ActiveInHierarchy()) << t->Text() << " is still up";

    // A tap on bare ground collects nothing and sends nothing anywhere.
    const int wood = PlayerData::Instance().GetResource(1);
    const glm::vec3 ground = camera->WorldToScreenPoint(packAt + glm::vec3(2.5f, 0, 0));
    TapAt({ground.x, ground.y});
    EXPECT_TRUE(FindObjectsOfType<CollectFlight>().empty());
    EXPECT_EQ(PlayerData::Instance().GetResource(1), wood);
}

TEST_F(HudScenario, AHudHiddenForCapturesLetsTheMapHaveTheTouches) {
    BuildGame(true);
    Frames(250);  // after the opening flight the camera is the player's
    glm::vec2 menu, coins;
    ASSERT_TRUE(ButtonCentre("SettingsButton", menu));
    coins = Rect("CoinsUi")->ScreenRect().Center();
    for (int i = 0; i < 3; ++i)
        TapButton("CheatTapArea");
    UiSystem* ui = UiSystem::Instance();
    ASSERT_FALSE(ui->IsOverUi(menu)) << "the hidden menu button takes no touch";
    EXPECT_FALSE(ui->IsOverUi(coins));

    TapAt(menu);
    EXPECT_FALSE(UIManager::Instance()->SettingsUi()->IsShown());
    EXPECT_TRUE(GameManager::Instance()->PlayerInputEnabled());
    // A drag that starts on the hidden coins moves the camera over the map.
    Camera* camera = Camera::Main();
    const glm::vec3 before = camera->transform().Position();
    const uint64_t f = Time::FrameCount();
    script->Down(f + 1, 0, coins);
    for (int i = 1; i <= 6; ++i)
        script->Move(f + 1 + i, 0, coins - glm::vec2(0, 40.0f * i));
    script->Up(f + 8, 0, coins - glm::vec2(0, 240));
    Frames(12);
    EXPECT_GT(glm::length(camera->transform().Position() - before), 1.0f) << "the camera was dragged";

    // The hidden tap area still answers: three taps bring the HUD back, and its buttons with it.
    for (int i = 0; i < 3; ++i)
        TapButton("CheatTapArea");
    EXPECT_TRUE(ui->IsOverUi(menu));
    TapAt(menu);
    EXPECT_TRUE(UIManager::Instance()->SettingsUi()->IsShown());
}

TEST_F(HudScenario, ClearSaveAsksBeforeWipingProgress) {
    BuildGame(true);
    Frames(100);
    TapButton("CheatAddResources");
    TapButton("CheatNextLevel");
    Frames(100);
    PlayerData& data = PlayerData::Instance();
    ASSERT_EQ(data.LevelNumber, 2);
    ASSERT_EQ(data.GetResource(1), 50);
    glm::vec2 unused;

    TapButton("CheatClearData");
    Frames(30);
    EXPECT_EQ(data.LevelNumber, 2) << "one tap wipes nothing";
    EXPECT_EQ(data.GetResource(1), 50);
    EXPECT_FALSE(ButtonCentre("CheatClearData", unused)) << "the question takes its place";
    TapButton("CheatClearDataCancel");
    Frames(30);
    EXPECT_EQ(data.LevelNumber, 2);
    EXPECT_FALSE(ButtonCentre("CheatClearDataConfirm", unused));

    TapButton("CheatClearData");
    TapButton("CheatClearDataConfirm");
    Frames(100);
    EXPECT_EQ(data.LevelNumber, 1);
    EXPECT_EQ(data.GetResource(1), 0);
    ASSERT_TRUE(GameManager::Instance()->CurrentLevel());
    EXPECT_EQ(GameManager::Instance()->CurrentLevel()->SceneName, "level01");
    EXPECT_TRUE(ButtonCentre("CheatClearData", unused));
}

}  // namespace
}  // namespace fl
