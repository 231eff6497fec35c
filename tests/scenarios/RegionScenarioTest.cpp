// A region bought on level 6 through the player's hand: without the wood its label says what is missing
// and nothing is spent; with it the price is paid, the region rises, its grove shows and takes the
// workers; a restart in the middle of the level finds it open and the other region still for sale.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Ui.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/BuildUi.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/ResourcePack.h"
#include "game/environments/ResourceView.h"
#include "game/environments/UnitSpot.h"
#include "game/environments/WorkerHome.h"
#include "game/map/Region.h"
#include "game/map/RegionMap.h"
#include "game/map/RegionUi.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"
#include "support/ShippedLevels.h"

namespace fl {
namespace {

constexpr int kWood = 1, kCoin = 2;

struct ChangeProbe {
    int count = 0;
    void OnChange(int, int) { ++count; }
};

class RegionScenario : public test::ScenarioRig {
  protected:
    void Land() {
        ASSERT_TRUE(Landed());
        ASSERT_EQ(GameManager::Instance()->CurrentLevel()->SceneName, "level06");
    }
    // A save that plays level 6, as the campaign reaches it.
    void SaveAtLevelSix() {
        PlayerData& data = PlayerData::Instance();
        const int index = test::ShippedLevels::IndexOf("level06");
        ASSERT_GE(index, 0) << "level06 is in the list";
        data.LevelNumber = index + 1;
        data.CurrentLevelIndex = index;
        data.TutorialStage = 4;
        ASSERT_TRUE(data.SaveInternal());
    }
    void RestartGame() {
        TearDown();
        SetUp();
        BuildGame();
    }
    Region* RegionWithId(int id) {
        for (Region* r : FindObjectsOfType<Region>())
            if (r->RegionId() == id) return r;
        return nullptr;
    }
    static ResourceHub* HubOf(Region* region) {
        return region->gameObject()->GetComponentInChildren<ResourceHub>();
    }
    static bool ViewsShown(ResourceHub* hub, bool shown) {
        for (const auto& v : hub->ResourceViews())
            if (!v || v->gameObject()->ActiveSelf() != shown) return false;
        return !hub->ResourceViews().empty();
    }
    glm::vec2 PanelCentre(GameObject* panel) {
        RectTransform* rect = panel->GetComponent<RectTransform>();
        UiSystem::Instance()->Layout();
        const RectTransform::Rect& r = rect->GetRect();
        return rect->LocalToScreenPoint(r.min + r.size * 0.5f);
    }
    UnitSpot* SpotNamed(const std::string& name) {
        for (UnitSpot* s : Map()->gameObject()->GetComponentsInChildren<UnitSpot>())
            if (s->gameObject()->Name() == name) return s;
        return nullptr;
    }
};

TEST_F(RegionScenario, TheGroveIsBoughtWhenThereIsWoodRisesTakesWorkersAndStaysOpenAfterARestart) {
    SaveAtLevelSix();
    BuildGame();
    Land();
    PlayerData& data = PlayerData::Instance();
    Region* grove = RegionWithId(1);
    ASSERT_NE(grove, nullptr);
    ResourceHub* hub = HubOf(grove);
    ASSERT_NE(hub, nullptr);
    RegionUi* label = grove->RegionUi();
    ASSERT_NE(label, nullptr);

    // Closed: sunk, its trees hidden and out of reach, border and price offered.
    EXPECT_FALSE(grove->Shown());
    EXPECT_EQ(grove->RegionMesh()->transform().LocalPosition(), Region::kSunkPosition);
    EXPECT_FALSE(hub->IsShown());
    EXPECT_TRUE(ViewsShown(hub, false));
    EXPECT_EQ(hub->CanReceiveUnitsCount(), 0);
    EXPECT_TRUE(grove->Border()->gameObject()->ActiveInHierarchy());
    ASSERT_TRUE(label->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(label->Text(), "8 Wood\n");

    // No wood: a tap spends nothing and the label says what is missing, for a moment.
    ASSERT_EQ(data.GetResource(kWood), 0);
    ChangeProbe changes;
    EventBus::Global().Register(InGameEvents::ResourceChangedEvent, &changes, &ChangeProbe::OnChange);
    const glm::vec3 rest = label->transform().Position();
    const glm::vec2 button = PanelCentre(label->gameObject());
    TapAt(button);
    EXPECT_EQ(changes.count, 0) << "nothing is spent";
    EXPECT_FALSE(grove->Shown());
    EXPECT_NE(label->Text().find("<color="), std::string::npos) << label->Text();
    EXPECT_NE(label->Text().find("8 Wood</color>"), std::string::npos) << label->Text();
    EXPECT_GT(glm::distance(label->transform().Position(), rest), 0.01f) << "the label shakes";
    Frames(130);
    EXPECT_EQ(label->Text(), "8 Wood\n") << "and then shows the plain price again";
    EXPECT_LT(glm::distance(label->transform().Position(), rest), 1e-3f);

    // The pack's wood pays: the price goes, the region rises, the grove shows once it has risen.
    TapWorld(Map()->gameObject()->GetComponentInChildren<ResourcePack>()->transform().Position());
    ASSERT_EQ(data.GetResource(kWood), 20);
    const int coins = data.GetResource(kCoin);
    changes.count = 0;
    TapAt(button);
    EventBus::Global().Unregister(InGameEvents::ResourceChangedEvent, &changes, &ChangeProbe::OnChange);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(data.GetResource(kWood), 12);
    EXPECT_EQ(data.GetResource(kCoin), coins);
    EXPECT_TRUE(grove->Shown());
    EXPECT_FALSE(label->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(grove->Border()->gameObject()->ActiveInHierarchy());
    const float risingY = grove->RegionMesh()->transform().LocalPosition().y;
    EXPECT_GT(risingY, Region::kSunkPosition.y) << "on its way up";
    Frames(40);
    EXPECT_NEAR(grove->RegionMesh()->transform().LocalPosition().y, 0.0f, 1e-4f);
    EXPECT_TRUE(hub->IsShown());
    EXPECT_TRUE(ViewsShown(hub, true));
    EXPECT_EQ(hub->CanReceiveUnitsCount(), 4);
    Region* quarry = RegionWithId(2);
    ASSERT_NE(quarry, nullptr);
    EXPECT_FALSE(quarry->Shown()) << "the other region is still for sale";

    // Workers from the home gather at the new grove.
    WorkerHome* home = FindObjectOfType<WorkerHome>();
    ASSERT_NE(home, nullptr);
    TapAt(PanelCentre(home->gameObject()->GetComponentInChildren<BuildUi>()->gameObject()));
    ASSERT_TRUE(home->Built());
    UnitSpot* workers = SpotNamed("workers");
    ASSERT_NE(workers, nullptr);
    ASSERT_TRUE(RunUntil([&] { return workers->CanMoveUnitsCount({}) > 0; }, 12.0f));
    const int wood = data.GetResource(kWood);
    test::Fingers::Drag(*engine, *script, workers->SnappingPoint()->transform().Position(),
                        hub->SnappingPoint()->transform().Position());
    EXPECT_FALSE(hub->Records().empty()) << "the grove takes the workers";
    EXPECT_TRUE(RunUntil([&] { return data.GetResource(kWood) > wood; }, 20.0f)) << "and they gather";

    // A restart in the middle of the level: the grove is open at once, the quarry still closed.
    Frames(30);
    RestartGame();
    Land();
    grove = RegionWithId(1);
    ASSERT_NE(grove, nullptr);
    EXPECT_TRUE(grove->Shown());
    EXPECT_NEAR(grove->RegionMesh()->transform().LocalPosition().y, 0.0f, 1e-4f);
    EXPECT_TRUE(HubOf(grove)->IsShown());
    EXPECT_TRUE(ViewsShown(HubOf(grove), true));
    EXPECT_FALSE(grove->RegionUi()->gameObject()->ActiveInHierarchy());
    quarry = RegionWithId(2);
    ASSERT_NE(quarry, nullptr);
    EXPECT_FALSE(quarry->Shown());
    EXPECT_TRUE(quarry->RegionUi()->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(quarry->RegionUi()->Text(), "6 Wood\n4 Coins\n");
}

}  // namespace
}  // namespace fl
