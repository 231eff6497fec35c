/*
 * Tests the run of a level through its stages: resuming from a saved stage, breaking a stage's
 * enemies, moving on and finishing. Start() builds a level, stores a stage if asked, loads the
 * scene and hands back the live map. Break() then destroys enemies, and frames are run so the map
 * can notice and react. A separate test at the end checks how the front line spaces its spots by
 * width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/UnitSpot.h"
#include "game/environments/UnitsPlace.h"
#include "game/map/MapStage.h"
#include "game/map/PlayerFrontLine.h"
#include "game/map/RegionMap.h"
#include "support/GameFixture.h"

namespace fl {
namespace {

class Map : public test::GameFixture {
  protected:
    RegionMap* Start(int stages, int boxes, int storedStage = 0) {
        AddLevel("level", SimpleLevel(stages, boxes));
        StartManagers();
        // The stage must be stored before the scene loads, because the map picks its starting
        // stage while loading. Zero means leave the save as it is. Entry 1 in the save belongs to
        // the level loaded with index 0.
        if (storedStage) PlayerData::Instance().ChangeCurrentStage(1, storedStage);
        GameManager::Instance()->LoadLevelScene(0);
        // Gives the load a few frames to finish before the current map is asked for.
        Frames(6);
        return NewGameplayManager::Instance()->CurrentMap();
    }
    static MapStage* Stage(RegionMap* map, int number) {
        for (MapStage* s : map->gameObject()->GetComponentsInChildren<MapStage>(true))
            if (s->StageNumber() == number) return s;
        return nullptr;
    }
    static void Break(MapStage* stage, size_t howMany) {
        size_t broken = 0;
        // References to enemies already gone are passed over without counting, so a repeated call
        // breaks further ones.
        for (const auto& e : stage->StageEnemies())
            if (IFightingObject* enemy = e.Get(); enemy && broken < howMany) {
                enemy->DestroyObject();
                ++broken;
            }
    }
};

TEST_F(Map, ResumingAtStageThreeOfFourCompletesTheEarlierStagesAtOnce) {
    RegionMap* map = Start(4, 1, 3);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->CurrentStageNumber(), 3);
    for (int n : {1, 2}) {
        MapStage* s = Stage(map, n);
        EXPECT_FALSE(s->TerritoryMesh()->ActiveSelf()) << "stage " << n << " hidden without animation";
        EXPECT_FALSE(s->StageLine()->ActiveSelf());
        EXPECT_FALSE(s->StageEnemies().front()) << "its box is gone";
    }
    // The current stage's own line is hidden, and the player's front line stands at its place, as
    // the last check here confirms.
    EXPECT_FALSE(Stage(map, 3)->StageLine()->ActiveSelf());
    EXPECT_TRUE(Stage(map, 4)->StageLine()->ActiveSelf());
    EXPECT_TRUE(Stage(map, 3)->TerritoryMesh()->ActiveSelf());
    auto* line = map->gameObject()->GetComponentInChildren<PlayerFrontLine>();
    EXPECT_NEAR(line->transform().Position().z, Stage(map, 3)->StageLine()->transform().Position().z, 1e-4);
}

TEST_F(Map, StoredStageOutsideTheLevelIsBroughtBackSoItCanBeWon) {
    // Stage 9 does not exist in a level of two. It is pulled back to 2, and the save is corrected
    // along with the map.
    RegionMap* map = Start(2, 1, 9);
    EXPECT_EQ(map->CurrentStageNumber(), 2);
    EXPECT_NE(map->CurrentStage(), nullptr);
    EXPECT_EQ(PlayerData::Instance().GetStageInfo(1).StageNumber, 2);
}

TEST_F(Map, ProgressCountsStagesAndBrokenEnemies) {
    RegionMap* map = Start(4, 2, 2);
    Break(Stage(map, 2), 1);
    Frames(1);
    // One stage of four is complete and one of two enemies in the second is broken: (1 + 0.5) / 4
    // = 0.375.
    EXPECT_NEAR(map->GetCurrentProgress(), 0.375f, 1e-5);
}

TEST_F(Map, BreakingEveryBoxAdvancesThenTheLastStageCompletesTheLevel) {
    RegionMap* map = Start(2, 2);
    std::vector<std::string> events;
    // Both events write into one list, so the test can check their order and that neither fires
    // twice.
    struct Listener {
        std::vector<std::string>* out;
        void Completed() { out->push_back("LevelCompleted"); }
        void Clear() { out->push_back("Clear"); }
    } listener{&events};
    EventBus::Global().Register(InGameEvents::LevelCompleted, &listener, &Listener::Completed);
    EventBus::Global().Register(InGameEvents::ClearResourcesAfterLevelCompletion, &listener,
                                &Listener::Clear);

    Break(Stage(map, 1), 2);
    Frames(2);
    EXPECT_EQ(map->CurrentStageNumber(), 2);
    EXPECT_EQ(PlayerData::Instance().GetStageInfo(1).StageNumber, 2) << "the reached stage is saved";
    auto* line = map->gameObject()->GetComponentInChildren<PlayerFrontLine>();
    const float target = Stage(map, 2)->StageLine()->transform().Position().z;
    EXPECT_LT(line->transform().Position().z, target) << "the line slides, it does not jump";
    // Leaves time for the slide and the shrinking of the old territory to run out.
    Frames(120);
    EXPECT_NEAR(line->transform().Position().z, target, 1e-3);
    EXPECT_FALSE(Stage(map, 1)->TerritoryMesh()->ActiveSelf()) << "shrunk away, then hidden";

    // Given before the last boxes break, so the clearing has something to act on: resource 1 must
    // drop to 0 while resource 2 keeps its 12.
    PlayerData::Instance().AddResource(1, 30);
    PlayerData::Instance().AddResource(2, 12);
    Break(Stage(map, 2), 2);
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"LevelCompleted", "Clear"}));
    EXPECT_EQ(PlayerData::Instance().GetResource(1), 0);
    EXPECT_EQ(PlayerData::Instance().GetResource(2), 12) << "coins carry over";
    EXPECT_EQ(PlayerData::Instance().GetStageInfo(1).StageNumber, 2) << "the stored stage stays";
    // The bus was given the address of a local object, so it must be taken off before that object
    // goes out of scope.
    EventBus::Global().Unregister(InGameEvents::LevelCompleted, &listener, &Listener::Completed);
    EventBus::Global().Unregister(InGameEvents::ClearResourcesAfterLevelCompletion, &listener,
                                  &Listener::Clear);
}

TEST(FrontLine, LaysSpotsOutSideBySideByTheirWidths) {
    Engine engine;
    auto spot = [](float width) {
        GameObject* go = GameObject::Create("spot");
        UnitsPlace* places = go->AddComponent<UnitsPlace>();
        UnitsPlace::Place place;
        place.PlaceCount = 4;
        // Only this width differs between the spots, so any difference in their spacing comes from
        // it.
        place.CanvasSize = {width, 1};
        places->SetPlaces({place});
        UnitSpot* s = go->AddComponent<UnitSpot>();
        s->Configure(true, {}, nullptr);
        s->Initialize();
        return s;
    };
    UnitSpot* a = spot(2);
    UnitSpot* zero = spot(0);
    UnitSpot* b = spot(4);
    // A position the layout would not produce, so it shows whether the spot was moved.
    zero->transform().SetPosition({9, 0, 9});
    GameObject* lineObject = GameObject::Create("line");
    PlayerFrontLine* line = lineObject->AddComponent<PlayerFrontLine>();
    line->Configure(lineObject, 0.6f);
    line->Initialize({a, b});
    // Widths 2 and 4 with one gap of 0.6 make 6.6, so the row starts at -3.3. The first centre is
    // -3.3 + 1 = -2.3, the second -3.3 + 2 + 0.6 + 2 = 1.3.
    EXPECT_NEAR(a->transform().Position().x, -2.3f, 1e-5);
    EXPECT_NEAR(b->transform().Position().x, 1.3f, 1e-5);

    line->Initialize({a, zero, b});  // the zero-width spot keeps its place; its gap still counts
    EXPECT_EQ(zero->transform().Position(), glm::vec3(9, 0, 9));
    // The extra gap widens the total to 7.2 and moves the start to -3.6, but no space is left for
    // it within the row: the centres are -3.6 + 1 = -2.6 and -3.6 + 2 + 0.6 + 2 = 1.0.
    EXPECT_NEAR(a->transform().Position().x, -2.6f, 1e-5);
    EXPECT_NEAR(b->transform().Position().x, 1.0f, 1e-5);
}

}  // namespace
}  // namespace fl
