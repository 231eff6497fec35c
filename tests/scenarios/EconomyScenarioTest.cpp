// The economy played through the player's hand: on level 1 from a fresh save the pack pays for the barracks
// at its site, the barracks fills the spot on its timer, the spot's production is bought, and a restart
// on the same data folder finds the barracks standing and producing. On level 4 (a save that has won
// the first three) the worker home's workers are dragged onto the grove, and a unit kind is upgraded on the
// upgrades panel the HUD opens.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Ui.h"
#include "game/base/SingletonBase.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Barracks.h"
#include "game/environments/BuildUi.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourceBox.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/ResourcePack.h"
#include "game/environments/ResourceView.h"
#include "game/environments/UnitSpot.h"
#include "game/environments/UnitSpotGui.h"
#include "game/environments/UnitsPlace.h"
#include "game/environments/WorkerHome.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnitUpgradeUi.h"
#include "game/ui/UnitUpgradesUi.h"
#include "game/units/Health.h"
#include "game/units/Unit.h"
#include "support/Fingers.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// Plays the real game frame by frame at a fixed sixtieth of a second, with scripted touches on a
// 540 by 960 screen, and checks stock, squads, buildings and the save after each step. Start
// builds the engine and the scene on a temporary data folder, and Stop takes them down but leaves
// the folder, so a Stop and a Start make a restart on the same save. Land has to come before the
// first touch, since it waits out the opening flight and the squad's walk to its points. The
// helpers look up the map and its parts afresh at each call, because a restart replaces them.
constexpr int kWood = 1, kCoin = 2;

// Counts the strike events sent over the global bus. It is registered by address, so it has to be
// unregistered before it goes out of scope.
struct StrikeProbe {
    int count = 0;
    void OnStrike(Unit*) { ++count; }
};

class EconomyScenario : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    // The folder override is cleared last: Stop may still write a pending save, and that has to
    // land in the temporary folder.
    void TearDown() override {
        Stop();
        DataFolder::ClearOverride();
    }
    void Start() {
        SingletonBase::SetQuitting(false);
        // An instance left from before goes first, while its own folder is still set, so that the
        // next one is made on this test's folder.
        PlayerData::DestroyInstance();
        DataFolder::SetOverride(folder.Path());
        engine = std::make_unique<Engine>(5);
        auto source = std::make_unique<ScriptedTouchSource>();
        // The plain pointer is kept before the move, as the source belongs to the engine from the
        // next line on and the local pointer is then empty.
        script = source.get();
        engine->AddSystem<TouchInput>(std::move(source));
        UiSystem::Install(*engine).SetScreenSize({540, 960});
        MainSceneBuilder::Build({});
    }
    // May be called twice in a row: resetting an empty engine does nothing, and the second call
    // then just drops the player data made in between.
    void Stop() {
        engine.reset();
        PlayerData::DestroyInstance();  // a pending save is written first
    }
    void Frames(int n) { engine->RunFrames(n, 1.0f / 60.0f); }
    glm::vec2 Screen(const glm::vec3& world) { return test::Fingers::Screen(world); }
    void TapScreen(glm::vec2 p) {
        // Touches are booked for coming frames. From frame 100 the finger goes down at 101 and up
        // at 103, and the five frames run here reach past the release, so its effect can be
        // checked on return.
        const uint64_t f = Time::FrameCount();
        script->Down(f + 1, 0, p);
        script->Up(f + 3, 0, p);
        Frames(5);
    }
    void Tap(const glm::vec3& world) { TapScreen(Screen(world)); }
    void Drag(const glm::vec3& from, const glm::vec3& to, const std::function<void()>& during = nullptr) {
        test::Fingers::Drag(*engine, *script, from, to, during);
    }
    // A save that has reached level 4, the first with a worker home, as winning level 3 leaves it.
    void SaveAtLevelFour() {
        // Runs between two Stops, with no engine alive, so this call makes a new instance on the
        // test's folder and no running game alters it before it is written.
        PlayerData& data = PlayerData::Instance();
        // The level number counts from one and the index below from zero, so 4 and 3 mean the same
        // level and have to be changed together.
        data.LevelNumber = 4;
        data.CurrentLevelIndex = 3;
        data.LevelCount = 3;
        data.AddResource(kCoin, 30);  // coins carry over from the levels before
        ASSERT_TRUE(data.SaveInternal());
    }
    // The game started again on that save, landed at the base.
    void StartAtLevelFour() {
        // SetUp has already started a game on this folder. It is stopped first so that its pending
        // save cannot overwrite the level 4 one; the second Stop drops the edited instance, so
        // that Start has to read the file as a real launch would.
        Stop();
        SaveAtLevelFour();
        Stop();
        Start();
        Land();
    }
    static GameObject* FindCloseButton() {
        for (Button* b : FindObjectsOfType<Button>())
            if (b->gameObject()->Name() == "CloseUpgradesButton") return b->gameObject();
        return nullptr;
    }
    UnitSpot* SpotNamed(const std::string& name) {
        for (UnitSpot* s : Map()->gameObject()->GetComponentsInChildren<UnitSpot>())
            if (s->gameObject()->Name() == name) return s;
        return nullptr;
    }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frames and the last frame's effect still counts. Eight seconds are 480 frames
    // and at most 481 tests. Conditions may keep state of their own, as the strike count below
    // does.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    RegionMap* Map() { return NewGameplayManager::Instance()->CurrentMap(); }
    // Takes the first spot found under the map. Where a level has several and a certain one is
    // meant, SpotNamed picks it by name.
    UnitSpot* Spot() { return Map()->gameObject()->GetComponentInChildren<UnitSpot>(); }
    Barracks* Building() { return Map()->gameObject()->GetComponentInChildren<Barracks>(); }
    // Compares the units free to be sent with all members. An empty spot passes too, zero against
    // zero, so callers that need a squad check the number as well.
    bool SquadHome() { return Spot()->CanMoveUnitsCount({}) == Spot()->MembersCount(); }
    // The panel's middle on screen: where a finger taps a world panel.
    glm::vec2 PanelCentre(GameObject* panel) {
        RectTransform* rect = panel->GetComponent<RectTransform>();
        // The layout is brought up to date before the rectangle is read, so that the point matches
        // where the panel is now. The middle is taken in the panel's own space and then converted:
        // a minimum of (-50, -20) and a size of (100, 40) give (0, 0).
        UiSystem::Instance()->Layout();
        const RectTransform::Rect& r = rect->GetRect();
        return rect->LocalToScreenPoint(r.min + r.size * 0.5f);
    }
    void Land() {
        Frames(12);
        ASSERT_NE(Map(), nullptr);
        Frames(200);  // the opening flight
        // Exactly four are expected, even on a save whose barracks is already standing: the
        // starting squad has to be home before production adds to it. A failed assertion leaves
        // just this method, and the calling test runs on.
        ASSERT_TRUE(RunUntil([&] { return Spot()->MembersCount() == 4 && SquadHome(); }, 8.0f))
            << "the spot's starting squad stands at its points";
    }

    // Lives as long as the fixture, so a save outlasts each Stop within a test, while the next
    // test gets a new fixture and a new folder.
    test::TempFolder folder;
    std::unique_ptr<Engine> engine;
    // Points into the touch source the engine owns. Start sets it anew, and it must not be used
    // between a Stop and the next Start.
    ScriptedTouchSource* script = nullptr;
};

TEST_F(EconomyScenario, TheBarracksIsBoughtFillsItsSpotAndStillStandsAfterARestart) {
    Land();
    PlayerData& data = PlayerData::Instance();
    Barracks* barracks = Building();
    ASSERT_NE(barracks, nullptr);
    EXPECT_FALSE(barracks->Built());
    BuildUi* site = barracks->gameObject()->GetComponentInChildren<BuildUi>();
    ASSERT_NE(site, nullptr) << "the site offers itself with its price";
    // The price comes from the balance data, so a new price needs no change here. The checks below
    // do count on wood being its first entry.
    const auto price = BalanceManager::Instance()->GetBuildingCost("Barracks", 1);
    ASSERT_FALSE(price.empty());

    // A tap on the site without the wood buys nothing.
    TapScreen(PanelCentre(site->gameObject()));
    EXPECT_FALSE(barracks->Built());

    ResourcePack* pack = Map()->gameObject()->GetComponentInChildren<ResourcePack>();
    ASSERT_NE(pack, nullptr);
    Tap(pack->transform().Position());
    Frames(10);
    const int wood = data.GetResource(kWood);
    ASSERT_GE(wood, price[0].Quantity) << "the pack pays for the barracks";

    // The spot sells nothing while it has no building.
    UnitSpotGui* gui = Spot()->gameObject()->GetComponentInChildren<UnitSpotGui>(true);
    ASSERT_NE(gui, nullptr);
    EXPECT_FALSE(gui->BuyButton()->gameObject()->ActiveInHierarchy());

    TapScreen(PanelCentre(site->gameObject()));
    ASSERT_TRUE(barracks->Built()) << "a tap on the site builds it";
    EXPECT_EQ(data.GetResource(kWood), wood - price[0].Quantity);
    EXPECT_FALSE(site->gameObject()->ActiveInHierarchy()) << "the site gives way to the building";
    // Find gives null when there is no such child, so the object is taken after a check and a
    // missing model shows as a failed assertion instead of a crash.
    GameObject* finished = barracks->transform().Find("Barracks")
                               ? &barracks->transform().Find("Barracks")->gameObject()
                               : nullptr;
    ASSERT_NE(finished, nullptr);
    EXPECT_TRUE(finished->ActiveInHierarchy());
    EXPECT_EQ(Spot()->Capacity(), 6) << "one building: six places";
    // Six places less the four warriors already there leave two to make.
    EXPECT_EQ(barracks->ProducingQueueLength, 2) << "the free places are queued";
    Frames(30);
    // Reads the file itself and not the live instance, after half a second in which the save can
    // be written.
    auto saved = PlayerData::ReadFile(PlayerData::DefaultSaveFile());
    ASSERT_TRUE(saved);
    bool recorded = false;
    for (const auto& b : saved->BuildingInfos)
        recorded = recorded || (b.LevelNumber == 1 && b.BuildingId == "Barracks" && b.Level == 1 && b.Built);
    EXPECT_TRUE(recorded) << "the build reaches the save";

    // The spot fills on the barracks' timer, not at once.
    Frames(60);
    // Some 90 frames, about a second and a half, have passed since the building tap, and the first
    // new warrior must not have come yet.
    EXPECT_EQ(Spot()->MembersCount(), 4);
    ASSERT_TRUE(RunUntil([&] { return Spot()->MembersCount() == 6; }, 7.0f)) << "two new warriors";
    // A new warrior counts as a member before he has reached his point, so the number and the
    // arrival are waited for separately.
    ASSERT_TRUE(RunUntil([&] { return SquadHome(); }, 10.0f)) << "they walk to their points";
    EXPECT_EQ(Spot()->CanMoveUnitsCount({}), 6);

    // The box's wood and coins buy the spot's production.
    ResourceBox* box = Map()->gameObject()->GetComponentInChildren<ResourceBox>();
    ASSERT_NE(box, nullptr);
    // The reference turns empty when the box is destroyed, which the wait below uses as its sign;
    // a plain pointer could not tell.
    Ref<ResourceBox> boxRef = box;
    Drag(Spot()->SnappingPoint()->transform().Position(),
         box->transform().Position() + glm::vec3(0, 0.4f, 0));
    ASSERT_TRUE(RunUntil([&] { return !boxRef; }, 40.0f)) << "the box breaks";
    Frames(60);
    for (Resource* piece : FindObjectsOfType<Resource>())
        if (piece->gameObject()->ActiveInHierarchy()) Tap(piece->transform().Position());
    Frames(30);
    const auto sale = Spot()->GetCurrentCost();
    ASSERT_FALSE(sale.empty());
    // The squad comes from the fight with the box, and the sale is looked at once all of it is
    // back.
    ASSERT_TRUE(RunUntil([&] { return SquadHome(); }, 20.0f));
    ASSERT_TRUE(gui->BuyButton()->gameObject()->ActiveInHierarchy())
        << "a built barracks: the sale is offered";
    const int woodBefore = data.GetResource(kWood), coinsBefore = data.GetResource(kCoin);
    // Checked ahead of the tap, so that a short stock fails here by resource and not later as a
    // sale that did not happen. The first entry of the sale is taken as wood and the second as
    // coins.
    for (const ResourceCost& c : sale)
        ASSERT_GE(data.GetResource(c.ResourceId), c.Quantity) << "resource " << c.ResourceId;
    TapScreen(PanelCentre(gui->gameObject()));
    EXPECT_EQ(data.GetResource(kWood), woodBefore - sale[0].Quantity);
    EXPECT_EQ(data.GetResource(kCoin), coinsBefore - sale[1].Quantity);
    // The first fill queued just the two free places; the bought production queues all six,
    // although the spot is full at this moment.
    EXPECT_EQ(barracks->ProducingQueueLength, 6) << "the whole capacity is queued on the one barracks";
    Frames(2);
    EXPECT_EQ(gui->CostText()->Text(), "bought") << "the paid production reads as paid, with no price";
    // With plenty in stock the second tap cannot be turned down for lack of means, so unchanged
    // totals show that the bought plate itself takes nothing.
    data.AddResource(kWood, 50);
    data.AddResource(kCoin, 50);
    const int woodPaid = data.GetResource(kWood), coinsPaid = data.GetResource(kCoin);
    TapScreen(PanelCentre(gui->gameObject()));
    EXPECT_EQ(data.GetResource(kWood), woodPaid) << "a second tap on the bought plate takes nothing";
    EXPECT_EQ(data.GetResource(kCoin), coinsPaid);

    // Restart on the same data folder: the barracks stands again and fills the spot.
    Frames(30);
    // Each pointer and reference taken above, the player data included, ends with this Stop, so
    // what follows looks everything up again.
    Stop();
    Start();
    Land();
    Barracks* again = Building();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Built()) << "restored from the save";
    EXPECT_FALSE(again->gameObject()->GetComponentInChildren<BuildUi>()) << "no site to buy again";
    EXPECT_EQ(Spot()->Capacity(), 6);
    ASSERT_TRUE(RunUntil([&] { return Spot()->MembersCount() == 6; }, 8.0f)) << "and it is producing";
}

// Level 4's workers' spot takes new workers only while all its crew is home: once its home stands it is
// busy, shows its busy marker and offers no sale; a tap where the buy button stood takes nothing.
TEST_F(EconomyScenario, OnLevelFourTheWorkersSpotIsBusyOnceItsHomeStands) {
    StartAtLevelFour();
    // Taken after the restart, which destroys the instance that SetUp's game used. The same order
    // holds in the next test.
    PlayerData& data = PlayerData::Instance();
    UnitSpot* workers = SpotNamed("workers");
    ASSERT_NE(workers, nullptr);
    GameObject* marker = workers->Places()->BusyImage();
    ASSERT_NE(marker, nullptr);
    UnitSpotGui* gui = workers->gameObject()->GetComponentInChildren<UnitSpotGui>();
    ASSERT_NE(gui, nullptr);
    EXPECT_FALSE(workers->Busy());
    EXPECT_FALSE(marker->ActiveInHierarchy()) << "an empty spot with nothing queued is free";

    Tap(Map()->gameObject()->GetComponentInChildren<ResourcePack>()->transform().Position());
    Frames(10);
    WorkerHome* home = FindObjectOfType<WorkerHome>();
    ASSERT_NE(home, nullptr);
    // The point is measured while the button is still shown, since building the home hides it and
    // the later tap has to hit the same place.
    const glm::vec2 buyAt = PanelCentre(gui->BuyButton()->gameObject());
    TapScreen(PanelCentre(home->gameObject()->GetComponentInChildren<BuildUi>()->gameObject()));
    ASSERT_TRUE(home->Built());
    Frames(2);
    EXPECT_TRUE(workers->Busy()) << "the home's first fill is queued";
    EXPECT_TRUE(marker->ActiveInHierarchy());
    EXPECT_FALSE(gui->BuyButton()->gameObject()->ActiveInHierarchy()) << "no sale is offered";
    const int wood = data.GetResource(kWood);
    TapScreen(buyAt);
    EXPECT_EQ(data.GetResource(kWood), wood) << "nothing is taken";
    ASSERT_TRUE(RunUntil([&] { return workers->CanMoveUnitsCount({}) == 4; }, 12.0f));
    EXPECT_TRUE(marker->ActiveInHierarchy()) << "still busy while it holds its crew";
}

TEST_F(EconomyScenario, OnLevelFourWorkersGatherAtTheGroveAndAnUpgradeLiftsTheSquad) {
    StartAtLevelFour();
    PlayerData& data = PlayerData::Instance();
    WorkerHome* home = FindObjectOfType<WorkerHome>();
    ASSERT_NE(home, nullptr);
    UnitSpot* workers = SpotNamed("workers");
    ASSERT_NE(workers, nullptr);
    ResourceHub* grove = FindObjectOfType<ResourceHub>();
    ASSERT_NE(grove, nullptr);

    Tap(Map()->gameObject()->GetComponentInChildren<ResourcePack>()->transform().Position());
    Frames(10);
    TapScreen(PanelCentre(home->gameObject()->GetComponentInChildren<BuildUi>()->gameObject()));
    ASSERT_TRUE(home->Built()) << "the pack's wood pays for the worker home";
    ASSERT_TRUE(RunUntil([&] { return workers->CanMoveUnitsCount({}) == 4; }, 12.0f))
        << "the home fills its spot with workers";

    // A drag from the workers onto an enemy sends nobody: workers do not fight.
    GroupOfEnemies* enemy = Map()->gameObject()->GetComponentInChildren<GroupOfEnemies>();
    ASSERT_NE(enemy, nullptr);
    const glm::vec3 from = workers->SnappingPoint()->transform().Position();
    Drag(from, enemy->GetFightingUnits().front()->GetGameObject()->transform().Position());
    EXPECT_EQ(workers->CanMoveUnitsCount({}), 4);

    // Onto the grove: the grove lights up under the finger and takes the workers.
    const int wood = data.GetResource(kWood);
    // Set from inside the drag, because the highlight goes out after the release and could not be
    // seen once Drag has returned.
    bool lit = false;
    Drag(from, grove->SnappingPoint()->transform().Position(), [&] { lit = grove->HighlightShown(); });
    EXPECT_TRUE(lit) << "the hub's highlight shows while the finger is over it";
    EXPECT_EQ(grove->Records().size(), 4u) << "one worker per free tree";
    EXPECT_EQ(workers->CanMoveUnitsCount({}), 0);
    Frames(3);
    EXPECT_FALSE(grove->HighlightShown()) << "and goes with the finger";

    StrikeProbe strikes;
    // Registered while the workers are still walking, before the first strike, so the strike count
    // and the wood noted before the drag start out level.
    EventBus::Global().Register(InGameEvents::OnUnitResourceStrikeAnimation, &strikes,
                                &StrikeProbe::OnStrike);
    int last = wood, lastStrikes = 0;
    bool eachStrikeOneUnit = true;
    // The condition doubles as a check on each frame. Wood going from 31 to 33 while the count
    // goes from 5 to 7 passes, two against two; a strike without wood, or wood without a strike,
    // turns the flag false and it stays so.
    const bool done = RunUntil(
        [&] {
            // Whatever the frame, the wood grows by exactly the strikes made in it.
            eachStrikeOneUnit =
                eachStrikeOneUnit && data.GetResource(kWood) - last == strikes.count - lastStrikes;
            last = data.GetResource(kWood);
            lastStrikes = strikes.count;
            return grove->Records().empty();
        },
        40.0f);
    // Comes before the assertion on purpose: a failure there leaves the test, and the bus would
    // keep the address of a probe that is gone.
    EventBus::Global().Unregister(InGameEvents::OnUnitResourceStrikeAnimation, &strikes,
                                  &StrikeProbe::OnStrike);
    ASSERT_TRUE(done) << "four workers, three strikes each";
    EXPECT_EQ(strikes.count, 12);
    EXPECT_EQ(data.GetResource(kWood), wood + 12);
    EXPECT_TRUE(eachStrikeOneUnit) << "one unit of wood per strike";
    EXPECT_EQ(grove->CanReceiveUnitsCount(), 0) << "the worked trees are gone";
    ASSERT_TRUE(RunUntil([&] { return grove->CanReceiveUnitsCount() == 4; }, 12.0f)) << "and grow back";
    EXPECT_TRUE(RunUntil([&] { return workers->CanMoveUnitsCount({}) == 4; }, 12.0f))
        << "the home makes new workers once the spot is free";

    // The upgrades panel, opened from the HUD: a wounded warrior takes the new level's full health.
    Unit* warrior = SpotNamed("barracks")->CurrentUnits().front().Get();
    ASSERT_NE(warrior, nullptr);
    Health* health = warrior->GetComponent<Health>();
    // The wound tells a full heal from a mere raise. Say the maximum goes from 10 to 12: an unhurt
    // warrior could end at 12 either way, but one at 7 reaches 12 only if he is healed outright.
    warrior->OnApplyDamage(3);
    ASSERT_LT(health->CurrentHealth, health->MaximumHealth);
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui->UnitUpgradesButtonUi()->IsShown()) << "the HUD offers the upgrades";
    TapScreen(PanelCentre(ui->UnitUpgradesButtonUi()->gameObject()));
    Frames(40);
    auto* panel = dynamic_cast<UnitUpgradesUi*>(ui->UnitUpgradesUi());
    ASSERT_TRUE(panel && panel->IsShown());
    UnitUpgradeUi* row = panel->Rows().front().Get();
    ASSERT_EQ(row->ShownUnitType(), UnitType::Warrior);
    EXPECT_EQ(row->GetFields().unitNameText->Text(), "Warrior");
    EXPECT_TRUE(panel->Rows()[1]->gameObject()->ActiveSelf()) << "archers are listed from level 3";
    EXPECT_FALSE(panel->Rows()[2]->gameObject()->ActiveSelf()) << "knights wait for level 5";
    // The price is asked for with the level being left, 1, and paying it brings level 2.
    const int cost = BalanceManager::Instance()->GetUnitLevelCost(UnitType::Warrior, 1);
    const int coins = data.GetResource(kCoin);
    ASSERT_GE(coins, cost);
    TapScreen(PanelCentre(row->GetFields().upgradeButton->gameObject()));
    EXPECT_EQ(data.GetUnitLevel(UnitType::Warrior), 2);
    EXPECT_EQ(data.GetResource(kCoin), coins - cost);
    // The same warrior is checked, so the upgrade has to reach units already on the map and not
    // just those made later.
    EXPECT_EQ(warrior->Level(), 2);
    EXPECT_EQ(health->MaximumHealth, BalanceManager::Instance()->GetHealth(UnitType::Warrior, 2));
    EXPECT_EQ(health->CurrentHealth, health->MaximumHealth) << "the new level's full health";
    // This depends on the stock: the 30 coins put into the save must cover the first upgrade but
    // not leave enough for the second, so changing that sum or the prices can turn this check.
    EXPECT_FALSE(row->GetFields().upgradeButton->Interactable()) << "no coins left for the next";
    GameObject* close = FindCloseButton();
    ASSERT_NE(close, nullptr);
    TapScreen(PanelCentre(close));
    Frames(30);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(GameManager::Instance()->PlayerInputEnabled()) << "the map is the finger's again";
}

}  // namespace
}  // namespace fl
