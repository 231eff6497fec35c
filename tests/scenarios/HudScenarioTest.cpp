// What the player sees of the HUD and the map around it, and what the HUD's buttons do, through taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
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
#include "game/environments/ResourcesManager.h"
#include "game/map/EnemyCastle.h"
#include "game/map/RegionMap.h"
#include "game/ui/CoinsUi.h"
#include "game/ui/CollectFlight.h"
#include "game/ui/CollectFlights.h"
#include "game/ui/UIManager.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

// The helpers find HUD parts by object name and read the words on them, so the tests compare what
// is on show with the stock in PlayerData instead of asking the counters what they hold. Each test
// builds its own game, some of them several times over, so nothing is set up here.
class HudScenario : public test::ScenarioRig {
  protected:
    // Gives the first rect whose object bears the name, or null; a caller that can't be sure of
    // the name has to check.
    static RectTransform* Rect(const char* name) {
        for (RectTransform* r : FindObjectsOfType<RectTransform>())
            if (r->gameObject()->Name() == name) return r;
        return nullptr;
    }
    // The id the pack's wood is stored under; the tests that call GetResource(1) read the same
    // stock.
    static constexpr int kWood = 1;
    static constexpr int kCoin = ResourcesManager::CoinId;

    // The number a player reads beside the icon of `resourceId` on the shown HUD (the coin counter or a
    // slot of the resource strip); none when no shown counter has that icon.
    static std::optional<int> Reads(int resourceId) {
        // A counter carries no resource id in its text, so the sprite's name is what ties a number
        // to its resource.
        const std::string icon = ResourcesManager::Instance()->GetResourceIconNameById(resourceId);
        const std::string panel = resourceId == kCoin ? "CoinsUi" : "MainStorageUi";
        for (UiText* text : FindObjectsOfType<UiText>()) {
            // A slot that is switched off counts as not shown. That is why callers add value_or(0)
            // where the wood slot may be absent.
            if (!text->gameObject()->ActiveInHierarchy()) continue;
            bool inPanel = false;
            // Climbs from the text itself to the root and stops at the panel. Without this, a text
            // elsewhere with the same icon could be read as the counter.
            for (const Transform* t = &text->transform(); t && !inPanel; t = t->Parent())
                inPanel = t->gameObject().Name() == panel;
            if (!inPanel) continue;
            bool hasIcon = false;
            std::string words;
            // The icon and the number are runs of one text: a sprite followed by " 15" sets
            // hasIcon and leaves " 15" in words. The |= keeps a match when another sprite follows
            // it.
            for (const RichRun& run : RichText::Parse(text->Text())) {
                if (run.kind == RichRun::Kind::Sprite) hasIcon |= run.text == icon;
                if (run.kind == RichRun::Kind::Text) words += run.text;
            }
            if (!hasIcon) continue;
            // from_chars skips no leading blanks, so the number is trimmed first: in " 15 " first
            // is 1 and last is 2, and the range from 1 up to 3 holds just "15".
            const auto first = words.find_first_not_of(' ');
            const auto last = words.find_last_not_of(' ');
            int value = 0;
            const char* begin = words.data() + (first == std::string::npos ? words.size() : first);
            const char* end = words.data() + (last == std::string::npos ? 0 : last + 1);
            const auto [ptr, ec] = std::from_chars(begin, end, value);
            // from_chars stops at the first character it can't use, so ptr == end demands that the
            // whole text is the number: "15/20" would give 15 and still fail here. A minus sign is
            // accepted, so a counter below zero comes back negative and the tests can catch it.
            EXPECT_TRUE(ec == std::errc() && ptr == end) << "the counter reads \"" << text->Text() << "\"";
            return value;
        }
        return std::nullopt;
    }
    // Asks the scene afresh on each call; an empty list is how the tests know that no icon is
    // flying any more.
    static std::vector<CollectFlight*> Flights() { return FindObjectsOfType<CollectFlight>(); }
    void TapPack() {
        ResourcePack* pack = FindObjectOfType<ResourcePack>();
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // for themselves what the tap did.
        ASSERT_NE(pack, nullptr);
        UiSystem::Instance()->Layout();
        TapWorld(pack->transform().Position());
    }

    // The first shown HUD panel that covers a screen point, or null.
    static const char* PanelAt(glm::vec2 point) {
        UiSystem::Instance()->Layout();
        // Where panels overlap, the earlier name wins. A panel that is missing or not laid out
        // covers nothing.
        for (const char* name : {"MainStorageUi", "CoinsUi", "SettingsButton", "BattleProgressionUi"})
            if (RectTransform* r = Rect(name); r && r->LaidOut() && r->ScreenRect().Contains(point))
                return name;
        return nullptr;
    }
};

// Runs the same checks on three upright screens and one lying on its side, since the camera's
// framing and the HUD's layout both depend on the screen's shape.
TEST_F(HudScenario, AfterTheFlightTheCastleAndThePackShowBesideTheHud) {
    for (glm::ivec2 screen :
         {glm::ivec2{540, 960}, glm::ivec2{540, 1170}, glm::ivec2{360, 1000}, glm::ivec2{960, 540}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        Restart();
        BuildGame(false, screen);
        // Right as the flight ends: a fresh save's tutorial draws the camera on to its first step then.
        for (int i = 0; i < 300 && !(Map() && NewGameplayManager::Instance()->OpeningFlightDone()); ++i)
            Frames(1);
        // The wait gives up after 300 frames, so these two checks tell a flight that ended from
        // one that ran out of time.
        ASSERT_NE(Map(), nullptr);
        ASSERT_TRUE(NewGameplayManager::Instance()->OpeningFlightDone());
        Camera* camera = Camera::Main();
        const glm::vec2 size(screen);
        auto expectSeen = [&](const std::string& what, glm::vec3 world, float edge) {
            // A point behind the camera can still project inside the screen, so depth is checked
            // apart from x and y.
            const glm::vec3 p = camera->WorldToScreenPoint(world);
            EXPECT_GT(p.z, 0.0f) << what;
            // `edge` is the share of the screen kept free on each side. At 0.06 on 540 x 960, x
            // must lie from 32.4 to 507.6 and y from 57.6 to 902.4; at 0 the whole screen will do.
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
    // Each Contains adds 0 or 1. With two flights, one hit per panel means that neither counter is
    // sent both icons.
    int toStorage = 0, toCoins = 0;
    std::vector<float> before;
    for (CollectFlight* f : flights) {
        toStorage += storage->ScreenRect().Contains(f->ScreenTarget());
        toCoins += coins->ScreenRect().Contains(f->ScreenTarget());
        EXPECT_GT(f->Progress(), 0.0f);
        EXPECT_LT(f->Progress(), 1.0f);
        // Kept in the order of `flights`, so that each icon is later measured against its own
        // start.
        before.push_back(glm::distance(f->ScreenPosition(), f->ScreenTarget()));
    }
    EXPECT_EQ(toStorage, 1);
    EXPECT_EQ(toCoins, 1);
    // And a "+n" rises over the pack for each gain.
    std::vector<std::string> gains;
    // A text that has finished may stay in the scene switched off, so only the active ones count
    // as risen.
    for (FloatingText* t : FindObjectsOfType<FloatingText>())
        if (t->gameObject()->ActiveInHierarchy()) gains.push_back(t->Text());
    ASSERT_EQ(gains.size(), 2u);
    // The order in which objects are found is not relied on. Sorted as text, "+10 " comes before
    // "+5 " because '1' is less than '5'.
    std::sort(gains.begin(), gains.end());
    // rfind from position 0 asks whether the text starts so; the blank after the number keeps
    // "+100" from passing as "+10".
    EXPECT_EQ(gains[0].rfind("+10 ", 0), 0u) << gains[0];
    EXPECT_EQ(gains[1].rfind("+5 ", 0), 0u) << gains[1];
    // The wait must also end before the icons land, because the pointers in `flights` are used
    // again after it.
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
    // The pulse comes and goes, so the scale is sampled on each frame; a single look at the end
    // would find it at rest again.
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

TEST_F(HudScenario, ACounterTakesInWhatWasCollectedAsItsIconLandsNotAtTheTap) {
    BuildGame(false);
    Frames(300);
    PlayerData& data = PlayerData::Instance();
    const int coins = data.GetResource(kCoin), wood = data.GetResource(kWood);
    // An empty optional equals no number, so the coin counter has to be on show here, while a wood
    // slot not yet shown passes as 0.
    EXPECT_EQ(Reads(kCoin), coins);
    EXPECT_EQ(Reads(kWood).value_or(0), wood);
    TapPack();

    // Level 1's pack: 5 coins and 10 wood, stored at once; the wood slot shows for the first time.
    ASSERT_EQ(data.GetResource(kCoin), coins + 5) << "the stock moves at the tap";
    ASSERT_EQ(data.GetResource(kWood), wood + 10);
    ASSERT_EQ(Flights().size(), 2u);
    EXPECT_EQ(Reads(kCoin), coins) << "the coins are still on their way";
    EXPECT_EQ(Reads(kWood), wood) << "the new slot is there for the icon, with what was stored before it";

    // Frame by frame: each number stays as long as the icons fly, and moves, with the pulse, as they land.
    Transform& coinCounter = FindObjectOfType<CoinsUi>()->Counter()->transform();
    // -1 means not seen yet; each is set once, to the first frame on which it holds.
    int landedAt = -1, pulsedAt = -1;
    for (int frame = 0; frame < 60; ++frame) {
        // Taken before the frame advances, so the flag and the numbers belong to the same moment.
        // One flag serves both counters, which also requires the coins and the wood to land on the
        // same frame.
        const bool flying = !Flights().empty();
        EXPECT_EQ(Reads(kCoin), flying ? coins : coins + 5) << "frame " << frame;
        EXPECT_EQ(Reads(kWood), flying ? wood : wood + 10) << "frame " << frame;
        if (!flying && landedAt < 0) landedAt = frame;
        // A lower bar than a full pulse would need, since what matters here is the frame on which
        // the swelling starts.
        if (coinCounter.LocalScale().x > 1.001f && pulsedAt < 0) pulsedAt = frame;
        Frames(1);
    }
    // Also fails if the icons never landed, as landedAt is then -1. With a landing first seen on
    // frame 34, the pulse may first show on frames 33 to 36.
    ASSERT_GE(landedAt, 30) << "the icons take their 0.6 s";
    EXPECT_GE(pulsedAt, landedAt - 1) << "no pulse before the number moves";
    EXPECT_LE(pulsedAt, landedAt + 2) << "the pulse comes with the number (it swells from rest)";
    EXPECT_EQ(data.GetResource(kCoin), coins + 5);
    EXPECT_EQ(data.GetResource(kWood), wood + 10);
}

// Whatever happens to the icons, to the HUD or to the stock while they fly, every counter ends equal to
// the stock and never reads below zero.
TEST_F(HudScenario, EveryCounterEndsEqualToTheStockWhateverBefallsTheIcons) {
    // Looked up anew at each use, because every case restarts the game and a pointer kept from the
    // last one would be stale. The cast gives both returns the same type, which the lambda needs.
    auto flightsLayer = [] {
        for (CollectFlights* f : FindObjectsOfType<CollectFlights>())
            return f->gameObject();
        return static_cast<GameObject*>(nullptr);
    };
    // An empty function means that the step is skipped. `flies` says whether the tap on the pack
    // should send icons off at all.
    struct Case {
        const char* name;
        std::function<void()> before;  // before the pack's tap
        std::function<void()> during;  // while its icons fly
        bool flies = true;
    };
    const std::vector<Case> cases = {
        {"the icons are destroyed on the way", nullptr,
         [] {
             for (CollectFlight* f : Flights())
                 GameObject::Destroy(f->gameObject());
         }},
        {"the flights' layer is switched off and on", nullptr,
         [&] {
             GameObject* layer = flightsLayer();
             layer->SetActive(false);
             Frames(1);
             layer->SetActive(true);
         }},
        {"the HUD is hidden for captures", nullptr,
         [this] {
             // The closing checks read the coin counter in this case too, so hiding the HUD this
             // way has to leave its text active in the hierarchy.
             for (int i = 0; i < 3; ++i)
                 TapButton("CheatTapArea");
         }},
        {"coins and wood are spent, below what flies", nullptr,
         [] {
             PlayerData& data = PlayerData::Instance();
             // The coins drop to 0 while the pack's 5 are still held back: 0 - 5 would show as -5,
             // so the counter has to stop at 0.
             data.AddResource(kCoin, -data.GetResource(kCoin));
             data.AddResource(kWood, -7);
             EXPECT_EQ(Reads(kCoin), 0) << "less in stock than in flight reads nought";
             EXPECT_EQ(Reads(kWood), 0);
         }},
        {"the next level starts", nullptr, [this] { TapButton("CheatNextLevel"); }},
        {"the save is cleared", nullptr,
         [this] {
             TapButton("CheatClearData");
             TapButton("CheatClearDataConfirm");
         }},
        {"pieces of the same kinds fly with the pack's",
         [this] {
             const glm::vec3 at = FindObjectOfType<ResourcePack>()->transform().Position();
             // Two pieces of wood, so that several icons head for one counter at once and its
             // held-back amounts have to add up.
             ResourcesManager::Instance()->ThrowReward({{kWood, 3}, {kWood, 4}, {kCoin, 2}}, at);
             Frames(90);  // they land on the ground
         },
         [this] {
             for (Resource* piece : FindObjectsOfType<Resource>())
                 if (!dynamic_cast<ResourcePack*>(piece) && piece->gameObject()->ActiveInHierarchy())
                     TapWorld(piece->transform().Position());
             EXPECT_GE(Flights().size(), 4u) << "the pieces' icons fly with the pack's";
         }},
        {"no icon can fly: the flights' layer is off at the tap", [&] { flightsLayer()->SetActive(false); },
         nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        BuildGame(true);
        Frames(300);
        if (c.before) c.before();
        PlayerData& data = PlayerData::Instance();
        // Read after `before` and ahead of the tap, so it is the number the counter must hold
        // while the icons fly.
        const int coins = data.GetResource(kCoin);
        TapPack();
        // Without this, a case whose icons never took off would pass without testing anything.
        ASSERT_EQ(!Flights().empty(), c.flies);
        if (c.flies) {
            EXPECT_EQ(Reads(kCoin), coins) << "held back while it flies";
        }
        if (c.during) c.during();
        // Ends as soon as the last icon is gone, and after 120 frames at the latest, so an icon
        // that hangs fails the next check instead of looping for ever. value_or(0) lets a counter
        // be absent meanwhile, as when a level changes.
        for (int frame = 0; frame < 120 && !Flights().empty(); ++frame) {
            EXPECT_GE(Reads(kCoin).value_or(0), 0);
            EXPECT_GE(Reads(kWood).value_or(0), 0);
            Frames(1);
        }
        EXPECT_TRUE(Flights().empty());
        EXPECT_EQ(Reads(kCoin), data.GetResource(kCoin));
        EXPECT_EQ(Reads(kWood).value_or(0), data.GetResource(kWood));
        // With 3 in stock and no slot, the line above already fails on 0; this check tells a
        // missing slot from a wrong number.
        if (data.GetResource(kWood) != 0) {
            EXPECT_TRUE(Reads(kWood).has_value()) << "the wood slot is shown";
        }
    }
}

TEST_F(HudScenario, AHudHiddenForCapturesLetsTheMapHaveTheTouches) {
    BuildGame(true);
    Frames(250);  // after the opening flight the camera is the player's
    glm::vec2 menu, coins;
    // Both points are taken while the HUD is on show, as ButtonCentre finds no button that is
    // hidden.
    ASSERT_TRUE(ButtonCentre("SettingsButton", menu));
    coins = Rect("CoinsUi")->ScreenRect().Center();
    for (int i = 0; i < 3; ++i)
        TapButton("CheatTapArea");
    UiSystem* ui = UiSystem::Instance();
    ASSERT_FALSE(ui->IsOverUi(menu)) << "the hidden menu button takes no touch";
    EXPECT_FALSE(ui->IsOverUi(coins));

    // The same point opens the pause menu at the end of the test, so the tap is known to be well
    // aimed and only the hiding makes it miss.
    TapAt(menu);
    EXPECT_FALSE(UIManager::Instance()->PauseMenuUi()->IsShown());
    EXPECT_TRUE(GameManager::Instance()->PlayerInputEnabled());
    // A drag that starts on the hidden coins moves the camera over the map.
    Camera* camera = Camera::Main();
    const glm::vec3 before = camera->transform().Position();
    // The script is laid out ahead by frame number: down on f + 1, six moves of 40 pixels on f + 2
    // to f + 7, up on f + 8 at 240, where the last move left the finger. The 12 frames run past
    // all of it.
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
    EXPECT_TRUE(UIManager::Instance()->PauseMenuUi()->IsShown());
}

TEST_F(HudScenario, ClearSaveAsksBeforeWipingProgress) {
    BuildGame(true);
    Frames(100);
    // Gives the save something to lose: level 2 and 50 wood can't be mistaken for the level 1 and
    // 0 wood of a cleared one.
    TapButton("CheatAddResources");
    TapButton("CheatNextLevel");
    Frames(100);
    PlayerData& data = PlayerData::Instance();
    ASSERT_EQ(data.LevelNumber, 2);
    ASSERT_EQ(data.GetResource(1), 50);
    // ButtonCentre is called here just for its answer whether the button can be found; the point
    // goes unread.
    glm::vec2 unused;

    TapButton("CheatClearData");
    Frames(30);
    EXPECT_EQ(data.LevelNumber, 2) << "one tap wipes nothing";
    EXPECT_EQ(data.GetResource(1), 50);
    EXPECT_FALSE(ButtonCentre("CheatClearData", unused)) << "the question takes its place";
    TapButton("CheatClearDataCancel");
    Frames(30);
    EXPECT_EQ(data.LevelNumber, 2);
    // Cancelling has to take the question away too, or a later stray tap could still confirm it.
    EXPECT_FALSE(ButtonCentre("CheatClearDataConfirm", unused));

    TapButton("CheatClearData");
    TapButton("CheatClearDataConfirm");
    // Clearing also loads a level, so there is time for that before the current level is looked
    // at.
    Frames(100);
    EXPECT_EQ(data.LevelNumber, 1);
    EXPECT_EQ(data.GetResource(1), 0);
    // Checked first because the next line reads the level's scene name through it.
    ASSERT_TRUE(GameManager::Instance()->CurrentLevel());
    EXPECT_EQ(GameManager::Instance()->CurrentLevel()->SceneName, "level01");
    EXPECT_TRUE(ButtonCentre("CheatClearData", unused));
}

}  // namespace
}  // namespace fl
