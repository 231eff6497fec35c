// Buildings on a headless battlefield: build prerequisites, purchases, saved builds, stages, production.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/ui/Ui.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/EconomyTemplates.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Archery.h"
#include "game/environments/ArmoredKnightBarracks.h"
#include "game/environments/Barracks.h"
#include "game/environments/BuildUi.h"
#include "game/environments/TimerSliderUi.h"
#include "game/environments/UnitSpot.h"
#include "game/environments/UnitsPlace.h"
#include "game/environments/WorkerHome.h"
#include "game/map/RegionMap.h"
#include "game/units/WarriorUnit.h"
#include "support/BalanceTables.h"
#include "support/BattleRig.h"

namespace fl {
namespace {

constexpr int kWood = 1, kCoin = 2, kStone = 3;

// Records builds in the order they were announced, with the flag that tells a restore from a
// purchase.
struct BuiltProbe {
    std::vector<std::pair<BuildingBase*, bool>> builds;
    void OnBuilt(BuildingBase* b, bool force) { builds.emplace_back(b, force); }
};

class BuildingTest : public ::testing::Test {
  protected:
    // The price table must be in place before a building is made. The probe is registered by
    // address, so TearDown has to unregister it: the global bus lives on after the fixture and
    // would call into a dead object.
    void SetUp() override {
        tables.Load({{"BuildingCost",
                      "Name,Level,Wood,Stone,Iron,Coin\nBarracks,1,10,0,0,0\nBarracks,2,16,0,0,0\n"
                      "Archery,1,20,5,0,0\nArmoredKnightBarracks,1,30,10,10,0\n"}});
        EventBus::Global().Register(InGameEvents::BuildingBuilt, &probe, &BuiltProbe::OnBuilt);
    }
    void TearDown() override {
        EventBus::Global().Unregister(InGameEvents::BuildingBuilt, &probe, &BuiltProbe::OnBuilt);
    }
    // Makes a building of the given kind on the rig's own spot. Successive buildings stand 3 units
    // apart on x (0, 3, 6 and so on) so that they do not overlap. The cast gives null when the
    // kind does not match T, and the tests use the result without checking, so both must be chosen
    // together.
    template <class T = UnitProducerBuilding>
    T* Make(BuildingKind kind, int level = 1, bool byDefault = false, float time = 2.0f) {
        BuildingData data;
        data.kind = kind;
        data.level = level;
        data.position = {3.0f * static_cast<float>(count++), 0, 6};
        data.builtByDefault = byDefault;
        data.timeToProduce = time;
        return dynamic_cast<T*>(EconomyTemplates::MakeBuilding(data, rig.Spot(), rig.Map()->gameObject()));
    }
    static GameObject* Part(BuildingBase* b, const std::string& name) {
        Transform* t = b->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
    // A site counts as offered when a build panel can be found below the building.
    static bool SiteShown(BuildingBase* b) {
        return b->gameObject()->GetComponentInChildren<BuildUi>() != nullptr;
    }

    test::BattleRig rig;
    test::BalanceTables tables;
    BuiltProbe probe;
    int count = 0;
};

TEST_F(BuildingTest, LaterLevelsAndKindsOfferThemselvesOnceTheirPrerequisiteIsBuilt) {
    auto* b1 = Make<Barracks>(BuildingKind::Barracks);
    auto* b2 = Make<Barracks>(BuildingKind::Barracks, 2);
    auto* archery = Make<Archery>(BuildingKind::Archery);
    auto* knights = Make<ArmoredKnightBarracks>(BuildingKind::ArmoredKnightBarracks);
    EXPECT_TRUE(SiteShown(b1));
    EXPECT_FALSE(SiteShown(b2)) << "level 2 waits for a level 1";
    // Level 2 asks for a level 1 of its own kind, while the archery asks for a barracks and the
    // knights for an archery.
    EXPECT_FALSE(b2->CanBuild());
    EXPECT_FALSE(SiteShown(archery)) << "an archery waits for a barracks";
    EXPECT_FALSE(SiteShown(knights));

    // CanBuild was false a moment ago, yet Build goes through: it does not check the prerequisite,
    // so that check is up to the caller.
    b2->Build(false);  // a built level 2 alone: an archery takes any barracks, whatever its level
    EXPECT_TRUE(archery->CanBuild());
    EXPECT_TRUE(SiteShown(archery)) << "it offers itself at once, through BuildingBuilt";
    EXPECT_FALSE(knights->CanBuild()) << "knights wait for an archery";
    archery->Build(false);
    EXPECT_TRUE(SiteShown(knights));
}

TEST_F(BuildingTest, ADefaultBuildingWithoutItsPrerequisiteStaysUnbuilt) {
    // The archery is made first on purpose, when no barracks stands yet. A barracks at level 1
    // needs nothing before it, so the same default flag does build that one.
    auto* archery = Make<Archery>(BuildingKind::Archery, 1, true);
    EXPECT_FALSE(archery->Built());
    auto* barracks = Make<Barracks>(BuildingKind::Barracks, 1, true);
    EXPECT_TRUE(barracks->Built());
    EXPECT_TRUE(probe.builds.empty()) << "a default building raises nothing";
    EXPECT_TRUE(PlayerData::Instance().BuildingInfos.empty()) << "and is not saved";
}

TEST_F(BuildingTest, APurchaseTakesThePriceOnceAndRecordsTheBuild) {
    PlayerData& data = PlayerData::Instance();
    // The level number is set before the purchase because the build is saved under it; the record
    // is looked up under 2 further down.
    data.LevelNumber = 2;
    auto* archery = Make<Archery>(BuildingKind::Archery);
    Make<Barracks>(BuildingKind::Barracks, 1, true);
    // The default barracks announces nothing, as the test above shows, and the archery was made
    // before it. CanBuild is true all the same, so it does not depend on having heard
    // BuildingBuilt.
    ASSERT_TRUE(archery->CanBuild());
    data.AddResource(kWood, 20);
    // The archery costs 20 wood and 5 stone. The wood is enough and the stone is not, so the
    // purchase must fail as a whole and leave the wood alone.
    data.AddResource(kStone, 4);  // one short
    archery->BuyBuilding();
    EXPECT_FALSE(archery->Built());
    EXPECT_EQ(data.GetResource(kWood), 20) << "nothing is taken";
    EXPECT_TRUE(probe.builds.empty());

    // The fifth stone makes the price exact, so both stocks end at zero.
    data.AddResource(kStone, 1);
    archery->BuyBuilding();
    ASSERT_TRUE(archery->Built());
    EXPECT_EQ(data.GetResource(kWood), 0);
    EXPECT_EQ(data.GetResource(kStone), 0);
    EXPECT_TRUE(data.GetBuildingInfo(2, "Archery", 1).Built);
    ASSERT_EQ(probe.builds.size(), 1u);
    EXPECT_EQ(probe.builds[0].first, archery);
    EXPECT_FALSE(probe.builds[0].second) << "a purchase is not forced";

    // Fresh stock covers the price again, so what stops the second purchase is that the building
    // stands, not a lack of resources.
    data.AddResource(kWood, 50);
    data.AddResource(kStone, 50);
    archery->BuyBuilding();
    EXPECT_EQ(data.GetResource(kWood), 50) << "a built building is not bought twice";
    EXPECT_EQ(probe.builds.size(), 1u);
}

TEST_F(BuildingTest, TheSavedBuildComesBackAtTheMapsStartForced) {
    PlayerData& data = PlayerData::Instance();
    // The record is written under the current level number before the map starts, since the start
    // is when saved builds are put back.
    data.BuildingBuilt(data.LevelNumber, "Barracks", 1);
    auto* barracks = Make<Barracks>(BuildingKind::Barracks);
    auto* other = Make<Barracks>(BuildingKind::Barracks, 2);
    rig.Start();
    EXPECT_TRUE(barracks->Built());
    EXPECT_FALSE(other->Built()) << "only the saved kind and level";
    // The restored level 1 also meets the prerequisite of level 2, which now offers its site.
    EXPECT_TRUE(SiteShown(other));
    ASSERT_EQ(probe.builds.size(), 1u);
    EXPECT_TRUE(probe.builds[0].second) << "a restore is forced";
    GameObject* finished = Part(barracks, "Barracks");
    ASSERT_NE(finished, nullptr);
    EXPECT_TRUE(finished->ActiveSelf());
    // The finished part begins more than half a unit below its place and reaches height zero
    // within a second, so its position is checked once before and once after the movement.
    EXPECT_LT(finished->transform().LocalPosition().y, -0.5f) << "it drops in like a purchase";
    rig.Seconds(1.0f);
    EXPECT_NEAR(finished->transform().LocalPosition().y, 0.0f, 1e-3f);
}

TEST_F(BuildingTest, AStageNotYetWonHidesSiteAndBuildingAndStopsProduction) {
    rig.Start();
    auto* barracks = Make<Barracks>(BuildingKind::Barracks, 1, true);
    barracks->ProducingQueueLength = 2;
    barracks->SetStageComplete(false);
    EXPECT_FALSE(Part(barracks, "BarracksSite")->ActiveSelf());
    EXPECT_FALSE(Part(barracks, "Barracks")->ActiveSelf());
    EXPECT_TRUE(Part(barracks, "BeforeStageCompletion")->ActiveSelf());
    // Five seconds would be enough for two cycles of 2 s, so an empty spot means that production
    // is really held.
    rig.Seconds(5.0f);
    EXPECT_EQ(rig.Spot()->MembersCount(), 0) << "no production on enemy land";
    barracks->SetStageComplete(true);
    EXPECT_TRUE(Part(barracks, "Barracks")->ActiveSelf());
    EXPECT_FALSE(Part(barracks, "BeforeStageCompletion")->ActiveSelf());
    EXPECT_TRUE(rig.RunUntil([&] { return rig.Spot()->MembersCount() == 2; }, 3.0f));
}

TEST_F(BuildingTest, ACycleMakesNoMoreUnitsThanTheSpotHasRoomFor) {
    rig.Start();
    auto* barracks = Make<Barracks>(BuildingKind::Barracks, 1, true, 2.0f);  // capacity 4
    rig.PlayerUnit(UnitType::Warrior);
    // Waits until the warrior can be moved, so that it has settled in and does not disturb the
    // timer when the count of 1.9 s begins.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Spot()->CanMoveUnitsCount({}) == 1; }, 5.0f));
    barracks->ProducingQueueLength = 5;
    rig.Seconds(1.9f);
    EXPECT_EQ(rig.Spot()->MembersCount(), 1) << "the timer has not run out";
    rig.Seconds(0.2f);
    // The queue asks for 5, but with a capacity of 4 and one warrior present only 3 fit. They all
    // arrive in the same cycle, between 1.9 s and 2.1 s.
    EXPECT_EQ(rig.Spot()->MembersCount(), 4) << "three places, three units";
    for (const auto& u : rig.Spot()->CurrentUnits())
        EXPECT_EQ(u->GetUnitType(), UnitType::Warrior);
    EXPECT_EQ(barracks->ProducingQueueLength, 5) << "the quota is not used up";
    EXPECT_FLOAT_EQ(barracks->ProducerTimer(), 2.0f) << "a new cycle";
}

TEST_F(BuildingTest, TheTimerStandsStillWhileAMemberIsAwayAndStopsAtTheLevelsEnd) {
    rig.Start();
    auto* barracks = Make<Barracks>(BuildingKind::Barracks, 1, true, 2.0f);
    WarriorUnit* member = rig.PlayerUnit(UnitType::Warrior);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Spot()->CanMoveUnitsCount({}) == 1; }, 5.0f));
    barracks->ProducingQueueLength = 2;
    rig.Seconds(1.0f);
    // About one second of the two is left when the member leaves. The timer keeps that value for
    // the whole absence, unlike the worker home below, which starts over.
    member->SetStatus(UnitStatus::MovingToFight);
    const float timer = barracks->ProducerTimer();
    EXPECT_LT(timer, 1.1f);
    rig.Seconds(3.0f);
    EXPECT_FLOAT_EQ(barracks->ProducerTimer(), timer) << "frozen while the squad is out";
    EXPECT_EQ(rig.Spot()->MembersCount(), 1);
    member->SetStatus(UnitStatus::ReadyForMove);
    // The member is back first, so its absence can no longer explain the standstill. The 3 s that
    // follow are well beyond the second that was left.
    EventBus::Global().Execute(InGameEvents::LevelCompleted);
    rig.Seconds(3.0f);
    EXPECT_EQ(rig.Spot()->MembersCount(), 1) << "no production after the level is won";
}

TEST_F(BuildingTest, PanelsShowThePriceAndTheCycle) {
    rig.Start();
    Make<Barracks>(BuildingKind::Barracks, 1, true, 2.0f);
    auto* archery = Make<Archery>(BuildingKind::Archery);
    UiText* price = archery->gameObject()
                        ->GetComponentInChildren<BuildUi>()
                        ->gameObject()
                        ->GetComponentInChildren<UiText>();
    // One icon and amount for each resource with a price, each followed by a space. Iron and coin
    // cost 0 in the table and are left out.
    EXPECT_EQ(price->Text(), "<sprite name=\"RI_Wood\"> 20 <sprite name=\"RI_Stone\"> 5 ");

    auto* barracks = FindObjectOfType<Barracks>();
    TimerSliderUi* timer = barracks->gameObject()->GetComponentInChildren<TimerSliderUi>();
    ASSERT_NE(timer, nullptr);
    UiImage* fill =
        timer->gameObject()->transform().Find("Bar")->Find("Fill")->gameObject().GetComponent<UiImage>();
    barracks->ProducingQueueLength = 2;
    rig.Seconds(1.0f);
    // The bar shows the time left, not the time gone: 1 s of 2 s gives 0.5. The tolerance allows
    // for the frame steps.
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.05f) << "half the cycle is left";
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Spot()->MembersCount() == 2; }, 2.0f));
    barracks->ProducingQueueLength = 2;
    // A second cycle of two units brings the spot to its capacity of 4, which is what makes the
    // panel change over. The short wait after it gives the panel time to update.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Spot()->MembersCount() == 4; }, 3.0f));
    rig.Seconds(0.1f);
    EXPECT_TRUE(timer->ShowsFull()) << "a full spot shows Full instead of the bar";
}

TEST_F(BuildingTest, OnlyAPurchasePlaysTheBuildEffectAtTheBuilding) {
    GameObject* fx = GameObject::Create("BuildFeedback");
    EffectPlayer* build = fx->AddComponent<EffectPlayer>();
    NewGameplayManager::Feedbacks feedbacks;
    feedbacks.build = build;
    // Set before the map starts, so that a restore which played the effect would be counted.
    NewGameplayManager::Instance()->SetFeedbacks(feedbacks);
    PlayerData::Instance().BuildingBuilt(PlayerData::Instance().LevelNumber, "Barracks", 1);
    Make<Barracks>(BuildingKind::Barracks);
    auto* second = Make<Barracks>(BuildingKind::Barracks, 2);
    rig.Start();
    EXPECT_EQ(build->PlayCount(), 0) << "a restored build is no news";
    // 16 wood is the exact price of a level 2 barracks, and the restored level 1 is its
    // prerequisite.
    PlayerData::Instance().AddResource(kWood, 16);
    second->BuyBuilding();
    ASSERT_TRUE(second->Built());
    EXPECT_EQ(build->PlayCount(), 1);
}

// A worker spot of four places beside the battlefield's own spot.
UnitSpot* WorkerSpot(GameObject* parent) {
    GameObject* go = GameObject::Create("Workers", parent);
    go->SetActive(false);
    go->transform().SetPosition({-6, 0, 8});
    UnitsPlace::Place place;
    place.PlaceCount = 4;
    for (int i = 0; i < 4; ++i) {
        GameObject* point = GameObject::Create("Point", go);
        point->transform().SetLocalPosition({0.6f * static_cast<float>(i), 0, 0});
        place.Points.emplace_back(point);
    }
    go->AddComponent<UnitsPlace>()->SetPlaces({place});
    UnitSpot* spot = go->AddComponent<UnitSpot>();
    spot->Configure(false, {{0, 4}, {1, 4}}, go, {UnitType::Worker});
    spot->ConfigureSale("Worker", true, false);
    go->SetActive(true);
    return spot;
}

TEST_F(BuildingTest, AWorkerHomesTimerStartsOverWhileAWorkerIsOutAndRunsOnAfterTheLevelsEnd) {
    rig.Start();
    UnitSpot* spot = WorkerSpot(rig.Map()->gameObject());
    BuildingData data;
    data.kind = BuildingKind::WorkerHome;
    data.position = {-6, 0, 5};
    data.builtByDefault = true;
    data.timeToProduce = 2.0f;
    // Make always passes the rig's own spot, so the home is built directly with the worker spot.
    auto* home =
        dynamic_cast<WorkerHome*>(EconomyTemplates::MakeBuilding(data, spot, rig.Map()->gameObject()));
    ASSERT_NE(home, nullptr);
    home->ProducingQueueLength = 1;
    ASSERT_TRUE(rig.RunUntil([&] { return spot->MembersCount() == 1; }, 2.5f));
    EXPECT_EQ(spot->CurrentUnits()[0]->GetUnitType(), UnitType::Worker);
    // The worker has to be settled in before the next cycle can be watched running down.
    ASSERT_TRUE(rig.RunUntil([&] { return spot->CanMoveUnitsCount({}) == 1; }, 5.0f));
    rig.Seconds(1.0f);
    EXPECT_LT(home->ProducerTimer(), 1.5f) << "the next cycle runs";
    spot->CurrentUnits()[0]->SetStatus(UnitStatus::MovingToWork);
    rig.Seconds(0.1f);
    // The second already counted is lost: the timer goes back to the full 2 s instead of holding
    // its value as a barracks does.
    EXPECT_FLOAT_EQ(home->ProducerTimer(), 2.0f) << "back to full while a worker is out";
    spot->CurrentUnits()[0]->SetStatus(UnitStatus::ReadyForMove);
    EventBus::Global().Execute(InGameEvents::LevelCompleted);
    // The timer starts from 2 s once the worker is ready again, so the second worker is due within
    // the 2.5 s allowed, even though the level has been won.
    EXPECT_TRUE(rig.RunUntil([&] { return spot->MembersCount() == 2; }, 2.5f))
        << "a home works on after the win";
}

}  // namespace
}  // namespace fl
