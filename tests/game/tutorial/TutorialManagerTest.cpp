// The tutorial manager over a small level built in code: which events complete a step and which do not,
// the switch that turns it off, a stored stage the level has no step for, the camera pull a quick
// completion cancels, skipping, replaying and a level taken down under a shown step.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/base/SingletonBase.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/LevelBuilder.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/tutorial/BuildEnvironmentEvent.h"
#include "game/tutorial/SendUnitsTutorialEvent.h"
#include "game/tutorial/TapOnResourcePackEvent.h"
#include "game/tutorial/TutorialManager.h"
#include "support/PlayWorld.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// Keeps the number sent with each completed stage, which is the new stage: finishing step 1
// records 2.
struct StageProbe {
    std::vector<int> stages;
    void OnStage(int stage) { stages.push_back(stage); }
};

// Runs a three-step level on a real engine. Some tests loop over cases and call TearDown and SetUp
// by hand, so the pair has to leave nothing behind and SetUp has to work again on the same fixture
// object.
class TutorialManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = test::PlayWorld::Start(folder.Path(), 1);

        // Starts from an empty level, because the lists below are appended to; a second SetUp
        // would otherwise give six tutorial steps instead of three.
        level = LevelData{};
        level.groundX = {-12, 12};
        level.groundZ = {-4, 30};
        level.playerBaseCamera = {0, 0, 10};
        level.finishCamera = {0, 0, 22};
        level.frontLine.center = {0, 0, 14};
        level.frontLine.spots.push_back({"spot", {0, 0, 13}, true});
        StageData stage;
        stage.line = {0, 0, 14};
        stage.depth = 12;
        stage.boxes.push_back({{0, 0, 20}, 0, 6, {}});
        level.stages.push_back(stage);
        // Steps are numbered from 1 in this order, and a stored stage of n shows step n.
        level.tutorial.push_back({TutorialStepKind::BuildEnvironment, {4, 0, 8}, {}, "build"});
        level.tutorial.push_back({TutorialStepKind::TapOnResourcePack, {-4, 0, 9}, {}, "pack"});
        // The send step runs from the front line spot at z 13 to the box at z 20, both set above.
        level.tutorial.push_back({TutorialStepKind::SendUnits, {0, 0, 13}, {0, 0, 20}, "send"});
        probe.stages.clear();
        EventBus::Global().Register(InGameEvents::TutorialStageCompleted, &probe, &StageProbe::OnStage);
    }
    void TearDown() override {
        // The bus is global and holds the probe's address, so the probe has to come off it before
        // the fixture goes.
        EventBus::Global().Unregister(InGameEvents::TutorialStageCompleted, &probe, &StageProbe::OnStage);
        engine.reset();
        PlayerData::DestroyInstance();
        DataFolder::ClearOverride();
    }
    // Adding a half rounds to the nearest frame: 0.05 s gives 3 frames and 0.25 s gives 15. Plain
    // truncation could turn a single frame of 1/60 s into none.
    void Seconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f), 1.0f / 60.0f); }
    // Builds the level and initialises its map as the level flow does; the opening flight takes 2.5 s.
    void Play(int storedStage) {
        // Stored before the level is built and started, so that the tutorial picks its step from
        // this stage.
        PlayerData::Instance().TutorialStage = storedStage;
        LevelBuilder::Build(level);
        NewGameplayManager::Instance()->InitializeMap(LevelInfo{}, nullptr);
    }
    TutorialManager* Tutorial() { return TutorialManager::Instance(); }
    TutorialEvent* Current() { return Tutorial()->CurrentTutorialEvent(); }
    // Looks a step up by its number rather than its place in the list, passes over empty entries
    // and returns null when there is no such step.
    TutorialEvent* Step(int number) {
        for (const auto& s : Tutorial()->Tutorials())
            if (s && s->StepNumber() == number) return s.Get();
        return nullptr;
    }
    static glm::vec3 CameraAt() { return Camera::Main()->transform().Position(); }

    test::TempFolder folder;
    std::unique_ptr<Engine> engine;
    LevelData level;
    StageProbe probe;
};

TEST_F(TutorialManagerTest, AStepIsShownOnlyOnceTheLevelIsUpAndItsFlightOver) {
    Play(1);
    ASSERT_EQ(Tutorial()->GetMaxStage(), 3);
    Seconds(0.2f);
    ASSERT_NE(Current(), nullptr) << "picked 0.1 s after the start";
    EXPECT_FALSE(Current()->Shown()) << "but the opening flight is still under way";
    // Brings the time to 2.6 s, just past the opening flight of 2.5 s.
    Seconds(2.4f);
    ASSERT_TRUE(Current()->Shown());
    EXPECT_EQ(Current(), Step(1));
    EXPECT_TRUE(Step(1)->gameObject()->ActiveSelf());
    EXPECT_FALSE(Step(2)->gameObject()->ActiveSelf());
}

// Events that must leave the shown step waiting, and the ones that complete it.
TEST_F(TutorialManagerTest, OnlyTheStepsOwnActionCompletesIt) {
    struct Case {
        const char* what;
        int stage;
        std::function<void()> raise;
        bool completes;
    };
    // The flag sent with BuildingBuilt tells the two builds apart: true for one restored from the
    // save, which must not count, and false for one just bought. For the pack step any change of a
    // resource counts, up or down.
    const std::vector<Case> cases{
        {"a build restored from the save", 1,
         [] { EventBus::Global().Execute(InGameEvents::BuildingBuilt, nullptr, true); }, false},
        {"a build bought", 1, [] { EventBus::Global().Execute(InGameEvents::BuildingBuilt, nullptr, false); },
         true},
        {"a command on the build step", 1, [] { EventBus::Global().Execute(InGameEvents::PlayerDidCommand); },
         false},
        {"a resource spent", 2, [] { PlayerData::Instance().AddResource(1, -3); }, true},
        {"a resource gained", 2, [] { PlayerData::Instance().AddResource(3, 5); }, true},
        {"a build on the pack step", 2,
         [] { EventBus::Global().Execute(InGameEvents::BuildingBuilt, nullptr, false); }, false},
        {"an attack command", 3, [] { EventBus::Global().Execute(InGameEvents::PlayerDidCommand); }, true},
        {"a resource on the send step", 3, [] { PlayerData::Instance().AddResource(1, 5); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp once, so each round first takes that world down.
        // This also leaves exactly one world for the framework's own TearDown.
        TearDown();
        SetUp();
        Play(c.stage);
        Seconds(3.0f);
        ASSERT_NE(Current(), nullptr);
        ASSERT_TRUE(Current()->Shown());
        // Kept in a variable, because the manager may move on to another step once this one is
        // completed.
        TutorialEvent* step = Current();
        c.raise();
        // No frame runs between the event and these checks, so the step has to react within the
        // call itself.
        EXPECT_EQ(PlayerData::Instance().TutorialStage, c.completes ? c.stage + 1 : c.stage);
        EXPECT_EQ(step->Shown(), !c.completes);
        // A completed step reports exactly once, with the new stage: stage 3 gives a list holding
        // only 4.
        EXPECT_EQ(probe.stages, c.completes ? std::vector<int>{c.stage + 1} : std::vector<int>{});
    }
}

TEST_F(TutorialManagerTest, EventsBeforeAStepIsShownDoNotCountForIt) {
    Play(2);
    Seconds(0.5f);  // picked, not shown: the flight is still on
    ASSERT_NE(Current(), nullptr);
    ASSERT_FALSE(Current()->Shown());
    // The same call completes a shown pack step, as the table above has it; here the step is
    // picked but still hidden.
    PlayerData::Instance().AddResource(1, 10);
    Seconds(2.5f);
    ASSERT_TRUE(Current()->Shown());
    EXPECT_EQ(PlayerData::Instance().TutorialStage, 2);
}

TEST_F(TutorialManagerTest, APackGatheredOnAnEarlierVisitCountsAsThePackStep) {
    // Marked before the level starts, under the current level number, so the pack step finds its
    // work already done.
    PlayerData::Instance().ResourcePackGathered(PlayerData::Instance().LevelNumber);
    Play(2);
    // Long enough for the flight of 2.5 s and the 0.25 s until the following step shows.
    Seconds(3.0f);
    EXPECT_EQ(PlayerData::Instance().TutorialStage, 3);
    EXPECT_EQ(probe.stages, std::vector<int>{3});
    ASSERT_EQ(Current(), Step(3)) << "the next step shows in its place";
    EXPECT_TRUE(Current()->Shown());
    EXPECT_FALSE(Step(2)->gameObject()->ActiveSelf());
}

TEST_F(TutorialManagerTest, AfterTheLastStepNothingMoreIsPicked) {
    Play(3);
    Seconds(3.0f);
    ASSERT_EQ(Current(), Step(3));
    EventBus::Global().Execute(InGameEvents::PlayerDidCommand);
    // Stage 4 is one past the last step, and that is how a finished tutorial is stored.
    EXPECT_EQ(PlayerData::Instance().TutorialStage, 4);
    EXPECT_TRUE(Tutorial()->IsTutorialCompleted());
    Seconds(1.0f);
    EXPECT_EQ(Current(), nullptr);
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(Step(n)->gameObject()->ActiveSelf()) << n;
}

TEST_F(TutorialManagerTest, ASwitchedOffTutorialOrAStageWithoutAStepShowsNothingAndKeepsTheStage) {
    // Covers stages below the first step, just past the last one and far beyond it; none of them
    // may be pulled back into range. Stage 1 has a step and takes part only with the switch off.
    for (int stage : {0, -5, 1, 4, 99}) {
        SCOPED_TRACE(stage);
        TearDown();
        SetUp();
        const bool off = stage == 1;  // a stage with a step, but the tutorial switched off
        // Set before the level starts, because a step is picked 0.1 s after that.
        Tutorial()->SetDisableTutorial(off);
        Play(stage);
        // Well beyond the 2.6 s after which a step would be up.
        Seconds(3.5f);
        EXPECT_EQ(Current(), nullptr);
        EXPECT_EQ(PlayerData::Instance().TutorialStage, stage);
        for (int n = 1; n <= 3; ++n)
            EXPECT_FALSE(Step(n)->gameObject()->ActiveSelf());
    }
}

TEST_F(TutorialManagerTest, AStepDoneBeforeItsCameraPullCancelsThePull) {
    Play(1);
    // Up to the frame the step shows, with the flight over and the camera still.
    for (int i = 0; i < 300 && !(Current() && Current()->Shown()); ++i)
        Seconds(1.0f / 60.0f);
    // The loop above goes frame by frame and stops at the first frame with a shown step, or after
    // 300 frames, which is 5 s.
    ASSERT_TRUE(Current() && Current()->Shown());
    const glm::vec3 before = CameraAt();
    EventBus::Global().Execute(InGameEvents::BuildingBuilt, nullptr, false);  // within its 0.1 s
    Seconds(0.05f);
    EXPECT_EQ(PlayerData::Instance().TutorialStage, 2);
    // The next step shows 0.25 s later and pulls the camera to itself; the first step's pull never came.
    Seconds(0.25f);
    ASSERT_EQ(Current(), Step(2));
    // At 0.30 s after the completion the second step has been up for 0.05 s, still within the 0.1
    // s before its own pull. An exact comparison is right here, because the camera may not have
    // moved at all.
    EXPECT_EQ(CameraAt(), before) << "nothing has moved the camera yet";
    Seconds(0.8f);
    // A viewport position of 0.5, 0.5 is the middle of the screen, so the pull has to end with the
    // second step centred.
    const glm::vec3 seen = Camera::Main()->WorldToViewportPoint(Step(2)->transform().Position());
    EXPECT_NEAR(seen.x, 0.5f, 0.02f);
    EXPECT_NEAR(seen.y, 0.5f, 0.02f);
    EXPECT_TRUE(GameManager::Instance()->PlayerInputEnabled()) << "the pull hands the map back";
}

TEST_F(TutorialManagerTest, SkippingAShownStepHidesItForGoodWithoutAReport) {
    Play(2);
    Seconds(3.0f);
    ASSERT_EQ(Current(), Step(2));
    // Counted after the step is up, so that only what skipping adds could change it.
    const size_t reports = AnalyticsClient::Instance().Buffered();
    Tutorial()->SkipTutorial();
    EXPECT_FALSE(Step(2)->gameObject()->ActiveSelf());
    // Skipping leaves the whole tutorial, not just this step: the stage goes from 2 straight to 4,
    // with a single stage event.
    EXPECT_EQ(PlayerData::Instance().TutorialStage, 4);
    EXPECT_EQ(probe.stages, std::vector<int>{4});
    EXPECT_EQ(AnalyticsClient::Instance().Buffered(), reports);
    Seconds(1.0f);
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(TutorialManagerTest, ReplayStartsCleanAndTheNextStartShowsTheFirstStep) {
    Play(3);
    Seconds(3.0f);
    ASSERT_EQ(Current(), Step(3));
    Tutorial()->ReplayTutorial();
    EXPECT_FALSE(Step(3)->gameObject()->ActiveSelf()) << "the shown step goes";
    EXPECT_EQ(PlayerData::Instance().TutorialStage, 1);
    // This is the event that completes step 3, so it would move the stage if the hidden step were
    // still listening.
    EventBus::Global().Execute(InGameEvents::PlayerDidCommand);
    EXPECT_EQ(PlayerData::Instance().TutorialStage, 1) << "and cannot advance the stage any more";
    Seconds(1.0f);
    EXPECT_EQ(Current(), nullptr) << "nothing before the next level start";
    Tutorial()->StartTutorial();
    // No opening flight this time, so 0.3 s covers both the pick after 0.1 s and the showing.
    Seconds(0.3f);
    EXPECT_EQ(Current(), Step(1));
    EXPECT_TRUE(Step(1)->Shown());
}

TEST_F(TutorialManagerTest, ALevelTakenDownUnderAShownStepForgetsIt) {
    Play(1);
    Seconds(3.0f);
    // Fetched by number beforehand, since the manager drops its steps with the level and Step(1)
    // would then find nothing.
    TutorialEvent* step = Step(1);
    ASSERT_TRUE(step->Shown());
    EventBus::Global().Execute(InGameEvents::DeinitializeLevel);
    EXPECT_FALSE(step->gameObject()->ActiveSelf());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Tutorial()->GetMaxStage(), 0);
    // Only the level is gone; the saved stage stays, so the step can come back when the level is
    // next built.
    EXPECT_EQ(PlayerData::Instance().TutorialStage, 1);
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

TEST_F(TutorialManagerTest, AWonLevelPutsAWaitingStepAwayAndKeepsItsStage) {
    Play(2);
    Seconds(3.0f);
    TutorialEvent* step = Step(2);
    ASSERT_TRUE(step->Shown());
    EventBus::Global().Execute(InGameEvents::LevelCompleted);
    EXPECT_FALSE(step->gameObject()->ActiveSelf());
    EXPECT_EQ(Current(), nullptr);
    // A gain like this completes a shown pack step, so the stage stays at 2 only if winning has
    // also stopped the step from listening.
    PlayerData::Instance().AddResource(1, 4);  // the pieces left on the map are collected
    Seconds(1.0f);
    EXPECT_EQ(PlayerData::Instance().TutorialStage, 2) << "played again, the level shows the step again";
}

}  // namespace
}  // namespace fl
