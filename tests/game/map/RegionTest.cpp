// Regions as a level file makes them: closed, open by default or bought earlier; the rise and its
// content; the price label, its text and what a tap on it spends.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/render/LineRenderer.h"
#include "game/content/LevelData.h"
#include "game/content/RegionTemplates.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourceHub.h"
#include "game/map/Region.h"
#include "game/map/RegionUi.h"
#include "support/EconomyRig.h"

namespace fl {
namespace {

// Resource ids used to set and read stock in PlayerData; they stand for the names "wood" and
// "stone" in a price, as the payment test shows when it spends both.
constexpr int kWood = 1, kStone = 3;

// Keeps every id the bus delivers, in order and with repeats, so a test can tell "announced once"
// from "announced twice" or "not at all".
struct UnlockProbe {
    std::vector<int> ids;
    void OnUnlocked(int id) { ids.push_back(id); }
};

class RegionTest : public ::testing::Test {
  protected:
    // The bus is global and is given a pointer to probe, so the destructor must unregister with
    // the same arguments; otherwise the next test's events would reach a destroyed probe. Both
    // bodies run while rig and probe are alive.
    RegionTest() {
        EventBus::Global().Register(InGameEvents::OnRegionUnlocked, &probe, &UnlockProbe::OnUnlocked);
    }
    ~RegionTest() override {
        EventBus::Global().Unregister(InGameEvents::OnRegionUnlocked, &probe, &UnlockProbe::OnUnlocked);
    }
    // Describes a region with exactly one hub, which is what lets Hub() speak of "the" hub. An
    // empty price is allowed.
    static RegionData Data(int id, std::vector<RewardData> price, bool open = false) {
        RegionData d;
        d.id = id;
        d.areaX = {0, 6};
        d.areaZ = {0, 4};
        d.price = std::move(price);
        d.openByDefault = open;
        HubData hub;
        hub.objects = {{1, 0, 1}, {3, 0, 2}};
        d.hubs.push_back(hub);
        return d;
    }
    // The open or closed state is settled inside this call, so save data and stock that matter to
    // the region must be set before it.
    static Region* Make(const RegionData& data) {
        Region* region = RegionTemplates::MakeRegion(data, nullptr);
        region->Initialize();
        return region;
    }
    static ResourceHub* Hub(Region* r) { return r->gameObject()->GetComponentInChildren<ResourceHub>(); }
    static float MeshY(Region* r) { return r->RegionMesh()->transform().LocalPosition().y; }
    // True only when the label and the border are both active; a false result says that at least
    // one of them is off.
    static bool Offered(Region* r) {
        return r->RegionUi()->gameObject()->ActiveSelf() && r->Border()->gameObject()->ActiveSelf();
    }
    // Announces the unlock directly, without payment or a save entry, so the rise can be tested
    // apart from the purchase. The probe hears it too.
    static void Unlock(int id) { EventBus::Global().Execute(InGameEvents::OnRegionUnlocked, id); }

    test::EconomyRig rig;
    UnlockProbe probe;
};

TEST_F(RegionTest, AClosedRegionIsSunkItsContentHiddenAndItsPriceOffered) {
    Region* r = Make(Data(1, {{"wood", 8}}));
    EXPECT_FALSE(r->Shown());
    EXPECT_EQ(r->RegionMesh()->transform().LocalPosition(), Region::kSunkPosition);
    EXPECT_FALSE(Hub(r)->IsShown());
    EXPECT_TRUE(Offered(r));
    EXPECT_EQ(r->RegionUi()->Text(), "8 Wood\n");
}

TEST_F(RegionTest, AnOpenByDefaultRegionShowsItsContentAtOnceAndNeverItsPrice) {
    Region* r = Make(Data(1, {{"wood", 8}}, true));
    EXPECT_TRUE(r->Shown());
    EXPECT_EQ(MeshY(r), 0.0f) << "no rise";
    EXPECT_TRUE(Hub(r)->IsShown()) << "shown at once";
    EXPECT_FALSE(Offered(r));
    // A second of frames gives a delayed label the chance to appear; checking only right after
    // Make would miss it.
    rig.Step(1.0f);
    EXPECT_FALSE(Offered(r));
}

TEST_F(RegionTest, ARegionBoughtOnThisLevelOpensAtOnceAndOneOfAnotherLevelDoesNot) {
    PlayerData& data = PlayerData::Instance();
    data.LevelNumber = 5;
    // Each entry is a level and a region id. With LevelNumber 5, {5, 1} opens region 1, while {4,
    // 2} leaves region 2 closed although its id is listed.
    data.UnlockedRegions = {{5, 1}, {4, 2}};
    Region* bought = Make(Data(1, {{"wood", 8}}));
    Region* elsewhere = Make(Data(2, {{"wood", 8}}));
    EXPECT_TRUE(bought->Shown());
    EXPECT_EQ(MeshY(bought), 0.0f);
    EXPECT_TRUE(Hub(bought)->IsShown());
    EXPECT_FALSE(Offered(bought));
    EXPECT_FALSE(elsewhere->Shown()) << "region 2 was bought on level 4";
    EXPECT_TRUE(Offered(elsewhere));
    EXPECT_TRUE(probe.ids.empty()) << "opening from the save is no news";
}

TEST_F(RegionTest, ItsOwnIdRaisesTheMeshAndTheContentShowsOnceItHasRisen) {
    Region* r = Make(Data(3, {{"wood", 8}}));
    Unlock(4);
    EXPECT_FALSE(r->Shown()) << "another region's id changes nothing";
    EXPECT_EQ(r->RegionMesh()->transform().LocalPosition(), Region::kSunkPosition);
    EXPECT_TRUE(Offered(r));

    Unlock(3);
    EXPECT_TRUE(r->Shown());
    EXPECT_FALSE(Offered(r));
    // The rise is longer than 0.25 s and done by 0.25 + 0.3 = 0.55 s; the two steps look at the
    // hub on either side of its end.
    rig.Step(0.25f);
    EXPECT_GT(MeshY(r), Region::kSunkPosition.y);
    EXPECT_FALSE(Hub(r)->IsShown()) << "not before the mesh is up";
    rig.Step(0.3f);
    EXPECT_NEAR(MeshY(r), 0.0f, 1e-4f);
    EXPECT_TRUE(Hub(r)->IsShown());
}

TEST_F(RegionTest, OpeningAgainWhileRisingGoesOnFromWhereTheMeshIs) {
    Region* r = Make(Data(1, {}));
    Unlock(1);
    rig.Step(0.25f);
    const float midway = MeshY(r);
    ASSERT_GT(midway, Region::kSunkPosition.y);
    Unlock(1);
    rig.Step(1.0f / 60.0f);
    EXPECT_NEAR(MeshY(r), midway, 0.35f) << "no jump back down nor up";
    // Now 0.35 + 1/60, about 0.37 s, have passed since the second unlock but about 0.62 s since
    // the first. The first rise would have ended by 0.55 s, so a hub visible here would mean its
    // ending still ran.
    rig.Step(0.35f);
    EXPECT_FALSE(Hub(r)->IsShown()) << "the first rise's end was killed with it";
    rig.Step(0.2f);
    EXPECT_NEAR(MeshY(r), 0.0f, 1e-4f);
    EXPECT_TRUE(Hub(r)->IsShown());
}

TEST_F(RegionTest, ThePriceLabelListsEachEntryAndMarksWhatIsMissing) {
    struct Case {
        std::vector<RewardData> price;
        int wood, stone;
        std::string plain, marked;
    };
    // Having exactly the price is enough: 5 wood against 5 stays plain, while 1 stone against 3 is
    // marked. The last case has no wood, which does not matter because the price does not ask for
    // it.
    const std::vector<Case> cases{
        {{}, 0, 0, "", ""},
        {{{"wood", 5}, {"stone", 3}}, 5, 1, "5 Wood\n3 Stone\n", "5 Wood\n<color=#FF4A3D>3 Stone</color>\n"},
        {{{"wood", 5}, {"stone", 3}}, 4, 3, "5 Wood\n3 Stone\n", "<color=#FF4A3D>5 Wood</color>\n3 Stone\n"},
        {{{"stone", 2}}, 0, 9, "2 Stone\n", "2 Stone\n"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.plain);
        PlayerData& data = PlayerData::Instance();
        data.GetResourceInfo(kWood).Quantity = c.wood;
        data.GetResourceInfo(kStone).Quantity = c.stone;
        Region* r = Make(Data(static_cast<int>(i) + 1, c.price));
        EXPECT_EQ(RegionUi::PriceText(*r, false), c.plain);
        EXPECT_EQ(RegionUi::PriceText(*r, true), c.marked);
        // The label starts unmarked even when something is short, as with 1 stone of 3; the mark
        // appears only after a failed tap.
        EXPECT_EQ(r->RegionUi()->Text(), c.plain);
    }
}

TEST_F(RegionTest, ATapPaysThePriceExactlyRecordsTheRegionAndOpensIt) {
    PlayerData& data = PlayerData::Instance();
    data.LevelNumber = 2;
    data.GetResourceInfo(kWood).Quantity = 5;
    data.GetResourceInfo(kStone).Quantity = 2;
    Region* r = Make(Data(7, {{"wood", 5}, {"stone", 3}}));

    // Wood suffices and stone is one short, so this catches a payment that takes entries one by
    // one before checking them all.
    r->RegionUi()->UnlockRegion();
    EXPECT_EQ(data.GetResource(kWood), 5) << "short of stone: nothing is spent";
    EXPECT_EQ(data.GetResource(kStone), 2);
    EXPECT_TRUE(probe.ids.empty());
    EXPECT_FALSE(data.IsRegionUnlocked(2, 7));
    EXPECT_EQ(r->RegionUi()->Text(), "5 Wood\n<color=#FF4A3D>3 Stone</color>\n");
    // The red mark is temporary; stepping 0.1 s past its duration must bring the plain text back
    // without another tap.
    rig.Step(RegionUi::kMissingShownSeconds + 0.1f);
    EXPECT_EQ(r->RegionUi()->Text(), "5 Wood\n3 Stone\n");

    data.GetResourceInfo(kStone).Quantity = 3;
    r->RegionUi()->UnlockRegion();
    EXPECT_EQ(data.GetResource(kWood), 0);
    EXPECT_EQ(data.GetResource(kStone), 0);
    EXPECT_EQ(probe.ids, std::vector<int>{7});
    EXPECT_TRUE(data.IsRegionUnlocked(2, 7));
    EXPECT_TRUE(r->Shown());

    // Refilled so that the third tap could be paid again; what stops it is the region being open,
    // not a lack of resources.
    data.GetResourceInfo(kWood).Quantity = 5;
    data.GetResourceInfo(kStone).Quantity = 3;
    r->RegionUi()->UnlockRegion();
    EXPECT_EQ(data.GetResource(kWood), 5) << "an open region is not sold twice";
    EXPECT_EQ(probe.ids.size(), 1u);
    EXPECT_EQ(data.UnlockedRegions.size(), 1u);
}

}  // namespace
}  // namespace fl
