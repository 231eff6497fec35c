// Resource hubs on a headless battlefield: free objects, the three strikes, regrowth, two hubs apart.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/content/EconomyTemplates.h"
#include "game/content/UnitTemplates.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/ResourceView.h"
#include "game/map/RegionMap.h"
#include "game/units/WorkerUnit.h"
#include "support/BattleRig.h"

namespace fl {
namespace {

constexpr int kWood = 1, kStone = 3;

class ResourceHubTest : public ::testing::Test {
  protected:
    // Lays the objects in a row along x, 1.5 apart, starting at `at`: a hub at x -6 with three
    // objects has them at x -6, -4.5 and -3.
    ResourceHub* Hub(glm::vec3 at, int resourceId = kWood, int objects = 3, float cooldown = 10.0f) {
        HubData data;
        data.cooldown = cooldown;
        for (int i = 0; i < objects; ++i)
            data.objects.push_back(at + glm::vec3(1.5f * static_cast<float>(i), 0, 0));
        return EconomyTemplates::MakeResourceHub(data, resourceId, rig.Map()->gameObject());
    }
    WorkerUnit* Worker(glm::vec3 at) {
        auto* worker = dynamic_cast<WorkerUnit*>(UnitTemplates::MakeUnit(UnitType::Worker, false));
        worker->transform().SetPosition(at);
        return worker;
    }
    test::BattleRig rig;
};

TEST_F(ResourceHubTest, AWorkerStrikesThreeTimesForOneUnitEachAndIsUsedUp) {
    ResourceHub* hub = Hub({-6, 0, 6});
    rig.Start();
    EXPECT_EQ(hub->CanReceiveUnitsCount(), 3);
    WorkerUnit* worker = Worker({-4, 0, 9});
    // The Ref turns false once the worker is destroyed, so the wait below can use it as its end
    // signal; the raw pointer could not tell.
    Ref<WorkerUnit> ref = worker;
    hub->ReceiveUnits({Ref<Unit>(worker)}, glm::vec3(0.0f), 0.0f);
    ASSERT_EQ(hub->Records().size(), 1u);
    // With the worker at (-4, 9) and the objects at z 6, the squared distances are 13, 9.25 and
    // 10, so the middle object, index 1, is the nearest.
    ResourceView* taken = hub->Records()[0].ResourceView.Get();
    EXPECT_EQ(taken, hub->ResourceViews()[1].Get()) << "the object nearest the worker (x -4.5)";
    EXPECT_EQ(hub->CanReceiveUnitsCount(), 2) << "one of three taken";
    EXPECT_EQ(worker->Status(), UnitStatus::MovingToWork);

    PlayerData& data = PlayerData::Instance();
    std::vector<int> seen{data.GetResource(kWood)};
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            // Only changes of the stock are recorded. A strike granting two units at once would
            // leave a gap in the sequence, and a missing strike would shorten it.
            if (data.GetResource(kWood) != seen.back()) seen.push_back(data.GetResource(kWood));
            return !ref;
        },
        30.0f))
        << "the worker walks there, works and is used up";
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3})) << "strike by strike, one unit each";
    EXPECT_FALSE(taken->IsShown()) << "the worked-out tree is gone";
    EXPECT_TRUE(hub->Records().empty());
}

TEST_F(ResourceHubTest, AWorkedOutObjectGrowsBackAfterTheCooldownEvenWhileHidden) {
    ResourceHub* hub = Hub({-6, 0, 6}, kWood, 2, 4.0f);
    rig.Start();
    ResourceView* view = hub->ResourceViews()[0].Get();
    // Works the object out directly, without a worker, so the cooldown of 4 seconds starts here.
    view->DestroyResource(false);
    hub->Hide();
    EXPECT_FALSE(view->gameObject()->ActiveSelf());
    EXPECT_EQ(hub->CanReceiveUnitsCount(), 0) << "hidden with its closed region, it takes no workers";
    // 3.5 seconds lie just inside the cooldown and the next second passes its end, at 4.5 in all,
    // with the hub hidden throughout.
    rig.Seconds(3.5f);
    EXPECT_FALSE(view->IsShown());
    rig.Seconds(1.0f);
    EXPECT_TRUE(view->IsShown()) << "back after the cooldown, hidden hub or not";
    EXPECT_TRUE(view->Available());
    hub->Show(false);
    // The object is available as soon as it is back, but it still grows; the scale is checked only
    // after this extra time.
    rig.Seconds(0.6f);
    EXPECT_NEAR(view->Model()->transform().LocalScale().x, 1.0f, 1e-3f) << "grown to its size";
    EXPECT_EQ(hub->CanReceiveUnitsCount(), 2);
}

TEST_F(ResourceHubTest, AStrikeCountsOnlyAtTheWorkersOwnHub) {
    ResourceHub* woods = Hub({-8, 0, 6}, kWood, 1);
    ResourceHub* rocks = Hub({6, 0, 6}, kStone, 1);
    rig.Start();
    WorkerUnit* worker = Worker({-8, 0, 8});
    woods->ReceiveUnits({Ref<Unit>(worker)}, glm::vec3(0.0f), 0.0f);
    // Calls the strike by hand, so no walk or animation has to play. Both hubs exist at this
    // moment, but only the one holding a record for this worker may react.
    worker->OnResourceStrikeAnimation();
    EXPECT_EQ(PlayerData::Instance().GetResource(kWood), 1);
    EXPECT_EQ(PlayerData::Instance().GetResource(kStone), 0) << "the other hub ignores it";
    EXPECT_TRUE(rocks->Records().empty());
    EXPECT_EQ(woods->Records()[0].StrikeCount, 2);
}

TEST_F(ResourceHubTest, AHubTakesNoMoreWorkersThanItHasFreeObjectsAndNoFighters) {
    ResourceHub* hub = Hub({-6, 0, 6}, kWood, 2);
    rig.Start();
    Unit* fighter = UnitTemplates::MakeUnit(UnitType::Warrior, false);
    WorkerUnit* a = Worker({-6, 0, 9});
    WorkerUnit* b = Worker({-5, 0, 9});
    WorkerUnit* c = Worker({-4, 0, 9});
    // The fighter comes first in the list on purpose: it must be passed over without using up one
    // of the two objects, which go to a and b.
    hub->ReceiveUnits({Ref<Unit>(fighter), Ref<Unit>(a), Ref<Unit>(b), Ref<Unit>(c)}, glm::vec3(0.0f), 0.0f);
    EXPECT_EQ(hub->Records().size(), 2u);
    EXPECT_EQ(hub->CanReceiveUnitsCount(), 0);
    EXPECT_EQ(fighter->Status(), UnitStatus::ReadyForMove) << "a fighter does not work";
    EXPECT_EQ(c->Status(), UnitStatus::ReadyForMove) << "no object left for the third";
}

TEST_F(ResourceHubTest, AStageNotYetWonGreysTheObjectsAndTakesTheTouchAway) {
    ResourceHub* hub = Hub({-6, 0, 6});
    rig.Start();
    hub->SetStageComplete(false);
    // The lookup happens while the object is switched off, and the same pointer then shows it
    // switched on again.
    GameObject* touch = &hub->transform().Find("Touch")->gameObject();
    EXPECT_FALSE(touch->ActiveSelf());
    hub->SetStageComplete(true);
    EXPECT_TRUE(touch->ActiveSelf());
}

}  // namespace
}  // namespace fl
