// The autoplayer on level 6, which sells a grove (wood) and a rock bed (stone) as regions: it buys the
// grove with its first spare wood by tapping the price label, the grove rises and its workers go there;
// the rock bed, whose stone nothing on the level costs, is left for sale though its price is covered.
#include "game/autoplay/RegionTactic.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/base/SingletonBase.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/ResourcesManager.h"
#include "game/map/Region.h"
#include "game/map/RegionUi.h"
#include "support/ShippedLevels.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

class BotOnHiddenGrove : public ::testing::Test {
  protected:
    void SetUp() override {
        SingletonBase::SetQuitting(false);
        PlayerData::DestroyInstance();
        DataFolder::SetOverride(folder.Path());
        engine = std::make_unique<Engine>(1);
        engine->AddSystem<TouchInput>(AutoPlayer::WithDefaultTactics({}));
        UiSystem::Install(*engine).SetScreenSize({540, 960});
        MainSceneBuilder::Build({});
        // A fresh save sent to level 6, as `--level 6` does.
        PlayerData& data = PlayerData::Instance();
        const int index = test::ShippedLevels::IndexOf("level06");
        ASSERT_GE(index, 0);
        data.CurrentLevelIndex = index;
        data.LevelNumber = index + 1;
        Camera::Main()->SetPixelSize({540, 960});
    }
    void TearDown() override {
        engine.reset();
        PlayerData::DestroyInstance();
        DataFolder::ClearOverride();
    }
    // Plays frames until `done` holds, for at most `seconds` of game time, calling `watch` every frame.
    bool PlayUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& watch) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            engine->Frame(1.0f / 60.0f);
            watch();
        }
        return done();
    }
    static Region* RegionWithId(int id) {
        for (Region* r : FindObjectsOfType<Region>())
            if (r->RegionId() == id) return r;
        return nullptr;
    }
    static bool Covered(const Region& region) {
        for (const ResourceCost& c : region.Cost())
            if (PlayerData::Instance().GetResource(c.ResourceId) < c.Quantity) return false;
        return true;
    }

    test::TempFolder folder;
    std::unique_ptr<Engine> engine;
};

TEST_F(BotOnHiddenGrove, BuysTheGroveOnceItHasTheWoodItsWorkersGoThereAndTheUselessQuarryStaysForSale) {
    ASSERT_TRUE(PlayUntil(
        [&] {
            NewGameplayManager* gameplay = NewGameplayManager::Instance();
            return gameplay && gameplay->CurrentMap() && gameplay->OpeningFlightDone();
        },
        10, [] {}));
    const Ref<Region> grove = RegionWithId(1), quarry = RegionWithId(2);
    ASSERT_TRUE(grove && quarry);
    ASSERT_FALSE(grove->Shown());
    const Ref<ResourceHub> trees = grove->gameObject()->GetComponentInChildren<ResourceHub>(true);
    ASSERT_TRUE(trees);
    const int wood = ResourcesManager::Instance()->GetResourceIdByName("wood");
    PlayerData& data = PlayerData::Instance();

    // A tap the bot cannot pay for turns the missing price red; the bot waits for the wood instead.
    bool tappedUnpaid = false, quarryCovered = false;
    int woodBefore = data.GetResource(wood), woodAtPurchase = -1;
    auto watch = [&] {
        tappedUnpaid = tappedUnpaid || grove->RegionUi()->Text().find("<color=") != std::string::npos ||
                       quarry->RegionUi()->Text().find("<color=") != std::string::npos;
        quarryCovered = quarryCovered || (!quarry->Shown() && Covered(*quarry));
        if (grove->Shown() && woodAtPurchase < 0) woodAtPurchase = woodBefore;
        woodBefore = data.GetResource(wood);
    };
    ASSERT_TRUE(PlayUntil([&] { return grove->Shown(); }, 90, watch)) << "the grove is bought";
    EXPECT_FALSE(tappedUnpaid) << "no tap on a price the bot could not pay";
    EXPECT_GE(woodAtPurchase, 8) << "bought with wood in hand";
    EXPECT_TRUE(data.IsRegionUnlocked(data.LevelNumber, 1));

    // It rises, its trees show, and the bot's workers walk there and strike.
    ASSERT_TRUE(PlayUntil([&] { return trees->IsShown(); }, 2, watch));
    EXPECT_GT(trees->CanReceiveUnitsCount(), 0);
    ASSERT_TRUE(PlayUntil([&] { return !trees->Records().empty(); }, 40, watch)) << "workers are sent";
    ASSERT_TRUE(PlayUntil(
        [&] {
            for (const auto& r : trees->Records())
                if (r.StrikeCount < 3) return true;
            return false;
        },
        30, watch))
        << "and gather";

    // To the end of the level: the quarry's price is covered at times, and still it is not bought.
    EXPECT_TRUE(
        PlayUntil([&] { return NewGameplayManager::Instance()->CurrentLevelCompleted(); }, 240, watch))
        << "the level is won";
    EXPECT_TRUE(quarryCovered) << "the bot could have paid for the quarry";
    EXPECT_FALSE(quarry->Shown());
    EXPECT_FALSE(data.IsRegionUnlocked(data.LevelNumber, 2));
    EXPECT_FALSE(tappedUnpaid);
}

}  // namespace
}  // namespace fl
