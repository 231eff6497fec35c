/*
 * Follows a level from the request to load it until its completion picks the next one. GameManager
 * loads the new scene and unloads the old as separate operations whose lengths in frames the tests
 * set, and the map is set up once both are done. The tests vary that timing, overlap requests, and
 * then check the scenes, the map and the LevelInitialized count. The rest cover how PlayerData's
 * level number and index choose the next level, how play time reaches the save, and how open
 * panels lock the controls.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "support/GameFixture.h"

namespace fl {
namespace {

// Shortcuts for the tests below. Map() looks the map up on each call, because a level change
// replaces it and a kept pointer would go stale.
class LevelFlow : public test::GameFixture {
  protected:
    GameManager& Game() { return *GameManager::Instance(); }
    RegionMap* Map() { return NewGameplayManager::Instance()->CurrentMap(); }
    // Six frames are enough for load, unload and setup at the default operation lengths. Tests
    // that set longer ones run their own frames.
    void LoadAndSettle(int index) {
        Game().LoadLevelScene(index);
        Frames(6);
    }
};

TEST_F(LevelFlow, MapIsInitialisedOnceAfterBothOperationsInEitherOrder) {
    AddLevel("a", SimpleLevel(2, 1));
    AddLevel("b", SimpleLevel(3, 1));
    StartManagers();
    int initialised = 0;
    // Counts events in a local variable through a pointer. The bus is global and the counter lives
    // on the stack, so it has to be unregistered before the scope ends.
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&initialised};
    EventBus::Global().Register(InGameEvents::LevelInitialized, &counter, &Counter::On);

    LoadAndSettle(0);  // first load: the unload flag starts set
    EXPECT_EQ(initialised, 1);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->StagesCount(), 2);

    // One pass lets the load finish first and the other the unload, so setup cannot depend on
    // which of them comes last.
    for (auto [loadFrames, unloadFrames] : {std::pair{1, 4}, std::pair{4, 1}}) {
        engine->Scenes().SetOperationFrames(loadFrames, unloadFrames);
        // The count also chooses the level: 1 % 2 asks for b, then 2 % 2 asks for a, so each pass
        // leaves the level that is up.
        const int before = initialised;
        Game().LoadLevelScene(before % 2);  // alternate b, a
        // Two frames lie past the one-frame operation and short of the four-frame one, so exactly
        // one of the two is done here.
        Frames(2);
        EXPECT_EQ(initialised, before) << "prepared before the later completion";
        Frames(6);
        EXPECT_EQ(initialised, before + 1) << "load " << loadFrames << ", unload " << unloadFrames;
        EXPECT_EQ(FindObjectsOfType<RegionMap>().size(), 1u) << "the old level is gone";
    }
    EventBus::Global().Unregister(InGameEvents::LevelInitialized, &counter, &Counter::On);
}

TEST_F(LevelFlow, OverlappingLoadsLeaveOnlyTheLastLevelAskedFor) {
    struct Request {
        // Frames run before this request is made; 0 puts it in the same frame as the one before
        // it.
        int framesBefore;
        int index;
    };
    struct Case {
        int loadFrames, unloadFrames;
        std::vector<Request> requests;
        const char* expected;
    };
    const Case cases[] = {
        {2, 1, {{0, 1}, {1, 0}}, "a"},          // back to the level being left
        {1, 4, {{0, 1}, {0, 2}}, "c"},          // two in one frame, slow unloads
        {4, 1, {{0, 1}, {2, 1}}, "b"},          // the same level twice
        {3, 3, {{0, 1}, {1, 0}, {1, 1}}, "b"},  // three in a row
        {1, 4, {{0, 2}, {2, 1}}, "b"},          // the second after the first arrived, before it was set up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + std::string(" after ") + std::to_string(c.requests.size()) +
                     " requests, load " + std::to_string(c.loadFrames) + ", unload " +
                     std::to_string(c.unloadFrames));
        // Each case gets a fresh engine. The calls stay paired: this TearDown closes the SetUp
        // that gtest or the previous case made, and gtest closes the last one.
        TearDown();
        SetUp();
        // AddLevel appends, so the list is emptied to keep a, b and c at indices 0, 1 and 2.
        levels.clear();
        AddLevel("a", SimpleLevel(1, 1));
        AddLevel("b", SimpleLevel(2, 1));
        AddLevel("c", SimpleLevel(3, 1));
        StartManagers();
        // Level a is up before the slow operations are set and the counter is registered, so its
        // own setup is not counted.
        LoadAndSettle(0);
        engine->Scenes().SetOperationFrames(c.loadFrames, c.unloadFrames);
        int initialised = 0;
        struct Counter {
            int* n;
            void On() { ++*n; }
        } counter{&initialised};
        EventBus::Global().Register(InGameEvents::LevelInitialized, &counter, &Counter::On);
        for (const Request& r : c.requests) {
            Frames(r.framesBefore);
            Game().LoadLevelScene(r.index);
        }
        // Leaves room for every queued load and unload, at up to four frames each, to run out
        // before anything is counted.
        Frames(20);
        EventBus::Global().Unregister(InGameEvents::LevelInitialized, &counter, &Counter::On);
        int levelScenes = 0;
        // The main scene stays loaded throughout and is not a level, so it is left out of the
        // count.
        for (Scene* s : engine->Scenes().LoadedScenes())
            if (!s->IsMain()) ++levelScenes;
        EXPECT_EQ(levelScenes, 1);
        EXPECT_EQ(FindObjectsOfType<RegionMap>().size(), 1u);
        EXPECT_EQ(initialised, 1) << "one map set up, the last one";
        ASSERT_NE(Map(), nullptr);
        EXPECT_EQ(Map()->gameObject()->GetScene()->Name(), c.expected);
        EXPECT_EQ(Game().CurrentLevel()->SceneName, c.expected);
    }
}

TEST_F(LevelFlow, TheRandomRouteStepsAwayFromTheLevelPlayedNotFromABadStoredIndex) {
    AddLevel("a", SimpleLevel(1, 1));
    AddLevel("b", SimpleLevel(1, 1));
    StartManagers();
    PlayerData& data = PlayerData::Instance();
    // Stepping away from level 0 leaves only index 1. Stepping away from 42 would leave both 0 and
    // 1 open, so the pick is repeated to make a lucky run of 1s very unlikely. Both fields are set
    // again on each pass because completion changes them.
    for (int i = 0; i < 20; ++i) {
        data.LevelNumber = 5;         // past the list: the random route
        data.CurrentLevelIndex = 42;  // outside it: the first level is played
        LoadAndSettle(Game().GetCurrentSceneIndex());
        ASSERT_EQ(Game().CurrentLevel()->SceneName, "a");
        Game().OnLevelCompleted();
        EXPECT_EQ(data.CurrentLevelIndex, 1) << "pick " << i;
    }
}

TEST_F(LevelFlow, PlayTimeMovesWholeSecondsIntoTheSave) {
    AddLevel("a", SimpleLevel(1, 1));
    AddLevel("b", SimpleLevel(1, 1));
    StartManagers();
    LoadAndSettle(0);
    PlayerData& data = PlayerData::Instance();
    // Cleared after settling so that only the frames below count. The 2.4 s past the second
    // transfer are not in the save yet.
    data.LevelTime = 0;
    engine->RunFrames(620, 0.02f);  // 12.4 s: two transfers of 5 whole seconds
    EXPECT_EQ(data.LevelTime, 10);
    Game().OnLevelCompleted();
    EXPECT_EQ(data.LevelTime, 0) << "reset for the next level";
}

TEST_F(LevelFlow, CompletionChoosesTheListThenTheRandomRoute) {
    AddLevel("a", SimpleLevel(1, 1));
    AddLevel("b", SimpleLevel(1, 1));
    AddLevel("c", SimpleLevel(1, 1), /*excluded=*/true);
    StartManagers();
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.LevelLoop, 1) << "a new save starts its loop at 1";

    Game().OnLevelCompleted();  // level 1 of 3 → index 1
    EXPECT_EQ(data.LevelNumber, 2);
    EXPECT_EQ(data.CurrentLevelIndex, 1);
    Game().OnLevelCompleted();
    Game().OnLevelCompleted();  // past the list: random, never the current one, never the excluded one
    EXPECT_EQ(data.LevelLoop, 2);
    // With the current level and the excluded index 2 both ruled out, one candidate is left each
    // time, so the picks must alternate between 0 and 1.
    for (int i = 0; i < 20; ++i) {
        const int before = data.CurrentLevelIndex;
        Game().OnLevelCompleted();
        EXPECT_NE(data.CurrentLevelIndex, before);
        EXPECT_NE(data.CurrentLevelIndex, 2);
    }
}

TEST_F(LevelFlow, RandomRouteWithNothingElseEligibleKeepsTheLevelAndBadIndicesPlayTheFirst) {
    AddLevel("only", SimpleLevel(1, 1));
    StartManagers();
    PlayerData& data = PlayerData::Instance();
    // Level 5 of a list of one takes the random route, where the only level is also the current
    // one. With nothing left to pick, the index must stay 0 and the search must end.
    data.LevelNumber = 5;
    Game().OnLevelCompleted();
    EXPECT_EQ(data.CurrentLevelIndex, 0);

    data.CurrentLevelIndex = 42;  // a save from a build with more levels
    LoadAndSettle(Game().GetCurrentSceneIndex());
    ASSERT_TRUE(Game().CurrentLevel());
    EXPECT_EQ(Game().CurrentLevel()->SceneName, "only");
    EXPECT_NE(Map(), nullptr);
}

// Input, drag and pinch are separate switches: opening the settings must turn off all three, and
// closing a panel must give input back.
TEST_F(LevelFlow, SettingsAndUpgradesLockInputAndCameraControls) {
    AddLevel("a", SimpleLevel(1, 1));
    StartManagers(true);
    LoadAndSettle(0);
    auto* drag = FindObjectOfType<CameraDragPinch>();
    ASSERT_NE(drag, nullptr);
    Game().ShowSettings();
    EXPECT_FALSE(Game().PlayerInputEnabled());
    EXPECT_FALSE(drag->DragEnabled());
    EXPECT_FALSE(drag->PinchEnabled());
    Game().HideSettings();
    EXPECT_TRUE(Game().PlayerInputEnabled());
    EXPECT_TRUE(drag->DragEnabled());
    Game().ShowUnitUpgradesUi();
    EXPECT_FALSE(Game().PlayerInputEnabled());
    Game().HideUnitUpgradesUi();
    EXPECT_TRUE(Game().PlayerInputEnabled());
}

}  // namespace
}  // namespace fl
