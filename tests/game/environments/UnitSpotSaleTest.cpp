// A spot's production: capacity by built buildings, the quotas it hands its buildings, and the sale.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/content/EconomyTemplates.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/BuildingBase.h"
#include "game/environments/UnitSpot.h"
#include "game/environments/UnitSpotGui.h"
#include "game/environments/UnitsPlace.h"
#include "game/map/RegionMap.h"
#include "game/units/WarriorUnit.h"
#include "support/BalanceTables.h"
#include "support/BattleRig.h"
#include "support/EconomyRig.h"

namespace fl {
namespace {

// Resource ids as PlayerData keys them. In the buy text, id 1 prints as RI_Wood and id 2 as
// RI_Coin.
constexpr int kWood = 1, kCoin = 2;
// The second column is the number of built buildings, not of units: with two built, a purchase
// costs 8 wood and 8 coins. The zero columns do not turn up in the cost that the spot reports.
const char* kUnitCost =
    "Name,BuildingsCount,Wood,Stone,Leather,Coin\nWarrior,1,4,0,0,4\nWarrior,2,8,0,0,8\n"
    "Warrior,3,12,0,0,12\n";

// A spot with a layout for every capacity from 1 to 8 and the given capacity table.
UnitSpot* MakeSpot(std::vector<UnitSpot::SpotUpgrade> table, bool sells = true, bool whenAllAreFree = false,
                   std::vector<UnitType> kinds = {UnitType::Warrior}) {
    GameObject* go = GameObject::Create("Spot");
    // The object is off while it is put together and goes on only after the places, the capacity
    // table and the sale settings are in, so the spot starts with its whole configuration.
    go->SetActive(false);
    std::vector<UnitsPlace::Place> places;
    // The layout for n places holds n points 0.6 apart along x, so three places lie at 0, 0.6 and
    // 1.2. The largest capacity in these tests is 8; a test with a larger one needs more layouts
    // here.
    for (int n = 1; n <= 8; ++n) {
        UnitsPlace::Place place;
        place.PlaceCount = n;
        place.CanvasSize = {1, 1};
        for (int i = 0; i < n; ++i) {
            GameObject* point = GameObject::Create("Point", go);
            point->transform().SetLocalPosition({0.6f * static_cast<float>(i), 0, 0});
            place.Points.emplace_back(point);
        }
        places.push_back(std::move(place));
    }
    go->AddComponent<UnitsPlace>()->SetPlaces(std::move(places));
    UnitSpot* spot = go->AddComponent<UnitSpot>();
    // Each table row is {built buildings, capacity}. The table and the kinds are moved into the
    // spot and must not be read after this call.
    spot->Configure(true, std::move(table), go, std::move(kinds));
    spot->ConfigureSale("Warrior", sells, whenAllAreFree);
    go->SetActive(true);
    return spot;
}

// The building is registered with the spot but not built. It counts towards capacity, price and
// quotas only after the test calls Build on it.
BuildingBase* MakeBuilding(UnitSpot* spot) {
    GameObject* go = GameObject::Create("Building");
    BuildingBase* b = go->AddComponent<BuildingBase>();
    spot->RegisterBuilding(b);
    return b;
}

// The cost table is loaded before each test body runs. Members are destroyed in reverse order, so
// the tables go before the rig.
class UnitSpotSale : public ::testing::Test {
  protected:
    void SetUp() override { tables.Load({{"UnitCost", kUnitCost}}); }
    test::EconomyRig rig;
    test::BalanceTables tables;
};

// The quotas are listed in the order in which the buildings were registered and built.
struct ShareCase {
    int capacity;
    int buildings;
    std::vector<int> quotas;
};

// Shares are whole units and need not add up to the capacity: 5 over 2 gives 2 and 3, while 4 over
// 3 gives 1 each, 3 units in all.
TEST_F(UnitSpotSale, APurchaseSharesTheCapacityOverTheBuiltBuildingsAndReplacesTheirQuotas) {
    const ShareCase cases[] = {{5, 2, {2, 3}}, {6, 3, {2, 2, 2}}, {4, 3, {1, 1, 1}}, {4, 1, {4}}};
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " over " + std::to_string(c.buildings));
        // The only row is the one for this case's built count, so the capacity asserted below
        // comes from that row.
        UnitSpot* spot = MakeSpot({{c.buildings, c.capacity}}, false);
        std::vector<BuildingBase*> built;
        for (int i = 0; i < c.buildings; ++i) {
            built.push_back(MakeBuilding(spot));
            built.back()->Build(false);
        }
        // This one is registered but never built. If it counted, 6 units would be shared over 4
        // buildings instead of 3.
        BuildingBase* unbuilt = MakeBuilding(spot);
        ASSERT_EQ(spot->Capacity(), c.capacity);
        // 9 is more than any share in the cases, so a purchase that kept the old quota or added to
        // it would show: one building with 4 places would hold 9 or 13 instead of 4.
        for (BuildingBase* b : built)
            b->ProducingQueueLength = 9;
        // 100 of each covers the dearest row, 12 wood and 12 coins. The refusals are tested
        // elsewhere, so money must not decide the outcome here.
        PlayerData::Instance().AddResource(kWood, 100);
        PlayerData::Instance().AddResource(kCoin, 100);
        ASSERT_TRUE(spot->TryToBuyUnits());
        std::vector<int> quotas;
        for (BuildingBase* b : built)
            quotas.push_back(b->ProducingQueueLength);
        EXPECT_EQ(quotas, c.quotas);
        EXPECT_EQ(unbuilt->ProducingQueueLength, 0) << "an unbuilt building gets no quota";
        // The old spot is destroyed and a frame is run before the next case makes its own.
        GameObject::Destroy(spot->gameObject());
        rig.Step(0.02f);
    }
}

TEST_F(UnitSpotSale, APurchaseIsPaidAtTheTablesPriceForTheBuiltCount) {
    UnitSpot* spot = MakeSpot({{2, 6}});
    MakeBuilding(spot)->Build(false);
    MakeBuilding(spot)->Build(false);
    PlayerData& data = PlayerData::Instance();
    // Two built buildings select the row with 8 and 8. Stone and leather cost 0 and are left out
    // of the list.
    EXPECT_EQ(spot->GetCurrentCost(), (std::vector<ResourceCost>{{kWood, 8}, {kCoin, 8}}));
    data.AddResource(kWood, 8);
    data.AddResource(kCoin, 7);  // one short
    // There is wood enough but a coin is missing. All resources have to be checked before any is
    // taken, or the 8 wood would be gone after a refused sale.
    EXPECT_FALSE(spot->TryToBuyUnits());
    EXPECT_EQ(data.GetResource(kWood), 8) << "nothing is taken";
    EXPECT_EQ(data.GetResource(kCoin), 7);
    data.AddResource(kCoin, 1);
    EXPECT_TRUE(spot->TryToBuyUnits());
    EXPECT_EQ(data.GetResource(kWood), 0);
    EXPECT_EQ(data.GetResource(kCoin), 0);
}

TEST_F(UnitSpotSale, WithoutABuiltBuildingNothingIsSoldAndNothingTaken) {
    // The row for no buildings gives 4 places, so the spot has room from the start and the refusal
    // can come only from the lack of a built building.
    UnitSpot* spot = MakeSpot({{0, 4}, {1, 4}});
    BuildingBase* site = MakeBuilding(spot);
    UnitSpotGui* gui = EconomyTemplates::MakeUnitSpotGui(spot);
    PlayerData& data = PlayerData::Instance();
    data.AddResource(kWood, 50);
    data.AddResource(kCoin, 50);
    // The button's state is read after a frame has run, so the interface has had its update.
    rig.Step(0.05f);
    EXPECT_FALSE(spot->CanOfferPurchase());
    EXPECT_FALSE(gui->BuyButton()->gameObject()->ActiveSelf()) << "the buy button is not offered";
    EXPECT_FALSE(spot->TryToBuyUnits()) << "refused before any price is taken";
    EXPECT_EQ(data.GetResource(kWood), 50);
    EXPECT_EQ(data.GetResource(kCoin), 50);
    EXPECT_EQ(site->ProducingQueueLength, 0);

    site->Build(false);
    rig.Step(0.05f);
    EXPECT_TRUE(gui->BuyButton()->gameObject()->ActiveSelf());
    // With one building the price is the first row, 4 wood and 4 coins; a resource that costs
    // nothing is not printed.
    EXPECT_EQ(gui->CostText()->Text(), "buy <sprite name=\"RI_Wood\">4 <sprite name=\"RI_Coin\">4");
    gui->BuyButton()->Click();
    // 50 less the price of 4 leaves 46, so the click charged once.
    EXPECT_EQ(data.GetResource(kWood), 46);
    EXPECT_EQ(site->ProducingQueueLength, 4);
}

TEST_F(UnitSpotSale, ABusySpotRefusesAPurchase) {
    UnitSpot* spot = MakeSpot({{1, 4}});
    MakeBuilding(spot)->Build(false);
    PlayerData::Instance().AddResource(kWood, 50);
    PlayerData::Instance().AddResource(kCoin, 50);
    // The state is set by hand. With one building and 50 of each against a price of 4 and 4,
    // nothing else stands in the way of the sale.
    spot->ChangeBusy(true);
    EXPECT_FALSE(spot->TryToBuyUnits());
    EXPECT_EQ(PlayerData::Instance().GetResource(kWood), 50);
}

// A spot that takes units only while all its members are home is busy while it has units queued or
// holds any: its marker shows exactly then, each change is announced and a purchase is refused.
TEST_F(UnitSpotSale, TheBusyMarkerShowsExactlyWhileTheSpotIsBusy) {
    // The last argument switches on the rule that all members must be home before new units are
    // taken.
    UnitSpot* spot = MakeSpot({{1, 4}}, true, true);
    EconomyTemplates::MakeUnitSpotGui(spot);
    GameObject* marker = spot->Places()->BusyImage();
    ASSERT_NE(marker, nullptr);
    int changes = 0;
    spot->OnBusyChanged.Subscribe([&] { ++changes; });
    rig.Step(0.1f);
    EXPECT_FALSE(spot->Busy());
    EXPECT_FALSE(marker->ActiveSelf());

    BuildingBase* barracks = MakeBuilding(spot);
    barracks->Build(false);  // the free first fill queues the places
    rig.Step(0.05f);
    // No unit needs to exist yet: the 4 queued places alone make the spot busy.
    EXPECT_TRUE(spot->Busy());
    EXPECT_TRUE(marker->ActiveSelf());
    // Each change of state is announced once, not once a frame, and the idle step before the
    // building announced nothing.
    EXPECT_EQ(changes, 1);
    PlayerData::Instance().AddResource(kWood, 50);
    PlayerData::Instance().AddResource(kCoin, 50);
    EXPECT_FALSE(spot->TryToBuyUnits());
    EXPECT_EQ(PlayerData::Instance().GetResource(kWood), 50) << "nothing is taken";

    // Emptying the queue by hand stands for a finished production without members. The spot
    // notices it in the next step, which brings the second announcement.
    barracks->ProducingQueueLength = 0;
    rig.Step(0.05f);
    EXPECT_FALSE(spot->Busy());
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(spot->TryToBuyUnits());
}

// A spot takes only the kinds it lists; one that lists none takes nothing.
TEST_F(UnitSpotSale, ASpotTakesOnlyTheKindsItLists) {
    struct Case {
        std::vector<UnitType> kinds;
        UnitType offered;
        int room;
    };
    // The table row {0, 4} offers 4 places without any building, so a room of 0 is due to the kind
    // alone.
    const Case cases[] = {{{UnitType::Archer}, UnitType::Archer, 4},
                          {{UnitType::Archer}, UnitType::Warrior, 0},
                          {{}, UnitType::Warrior, 0},
                          {{}, UnitType::Worker, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(UnitTypeName(c.offered)) + " offered to a spot of " +
                     std::to_string(c.kinds.size()) + " kinds");
        UnitSpot* spot = MakeSpot({{0, 4}}, true, false, c.kinds);
        EXPECT_EQ(spot->CanReceiveUnitsCount(c.offered), c.room);
    }
}

// Each Build shares the capacity afresh over all built buildings and overwrites earlier quotas: 4
// over 1 is 4, 6 over 2 is 3 each, so the first building's quota falls as others are built.
TEST_F(UnitSpotSale, ANonSellingSpotSpreadsItsCapacityEvenlyAndDropsTheRest) {
    UnitSpot* spot = MakeSpot({{1, 4}, {2, 6}, {3, 8}}, false);
    BuildingBase* a = MakeBuilding(spot);
    BuildingBase* b = MakeBuilding(spot);
    BuildingBase* c = MakeBuilding(spot);
    a->Build(false);
    EXPECT_EQ(a->ProducingQueueLength, 4);
    b->Build(false);
    EXPECT_EQ(a->ProducingQueueLength, 3);
    EXPECT_EQ(b->ProducingQueueLength, 3);
    c->Build(false);
    EXPECT_EQ(spot->Capacity(), 8);
    EXPECT_EQ(a->ProducingQueueLength, 2) << "8 over 3: 2 each, the remainder dropped";
    EXPECT_EQ(c->ProducingQueueLength, 2);
}

TEST_F(UnitSpotSale, NoRowForTheBuiltCountMeansFourPlaces) {
    // One built building has no row. The answer is the fixed 4, neither the 2 of the row below nor
    // the 8 of the row above.
    UnitSpot* spot = MakeSpot({{0, 2}, {2, 8}});
    EXPECT_EQ(spot->Capacity(), 2);
    MakeBuilding(spot)->Build(false);
    EXPECT_EQ(spot->Capacity(), 4);
}

// The free first fill and the quotas of later buildings, with real members on a battlefield spot whose
// table gives 4 places for one building and 6 for two.
TEST(UnitSpotQuota, AnEmptySpotsFirstBuildingFillsItAndLaterOnesQueueOnlyWhatIsFree) {
    for (bool unitsFirst : {false, true}) {
        SCOPED_TRACE(unitsFirst ? "second building after the units exist" : "second building at once");
        test::BattleRig rig;
        rig.Start();
        UnitSpot* spot = rig.Spot();
        BuildingData data;
        data.kind = BuildingKind::Barracks;
        data.timeToProduce = 1.0f;
        BuildingBase* first = EconomyTemplates::MakeBuilding(data, spot, rig.Map()->gameObject());
        // The same data is altered and used again, so the first building has to be made before
        // these changes.
        data.level = 2;
        data.position = {4, 0, 6};
        BuildingBase* second = EconomyTemplates::MakeBuilding(data, spot, rig.Map()->gameObject());
        first->Build(false);
        EXPECT_EQ(spot->Capacity(), 4);
        EXPECT_EQ(first->ProducingQueueLength, 4) << "the free first fill";
        if (unitsFirst) {
            // The first building's units must all be members before the second is built; this is
            // the only difference between the two passes.
            ASSERT_TRUE(rig.RunUntil([&] { return spot->MembersCount() == 4; }, 5.0f));
        }
        second->Build(false);
        EXPECT_EQ(spot->Capacity(), 6);
        // Built at once, the second building gets 6 - 0 members - 4 queued = 2. Once the units
        // exist, the first quota still stands at 4, so 6 - 4 - 4 is below zero and the quota
        // becomes 0.
        EXPECT_EQ(second->ProducingQueueLength, unitsFirst ? 0 : 2)
            << "6 places less members and queued units";
        EXPECT_EQ(first->ProducingQueueLength, 4) << "quotas are never lowered";
    }
}

}  // namespace
}  // namespace fl
