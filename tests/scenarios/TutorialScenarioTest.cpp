// The tutorial on level 1 from a fresh save, played through the player's hand: each step shows with its
// marker and its hint, draws the camera to itself and is done by its action (a pack tapped, a squad
// sent, a barracks bought), the save's TutorialStage following; after the last step nothing shows again,
// also after a restart. "Skip" ends it for good; "Replay tutorial" brings it back on the next level start.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Core.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Barracks.h"
#include "game/environments/BuildUi.h"
#include "game/environments/ResourcePack.h"
#include "game/environments/UnitSpot.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "game/tutorial/BuildEnvironmentEvent.h"
#include "game/tutorial/SendUnitsTutorialEvent.h"
#include "game/tutorial/TapOnResourcePackEvent.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialUi.h"
#include "game/units/UnitManager.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class TutorialScenario : public test::ScenarioRig {
  protected:
    TutorialManager* Tutorial() { return TutorialManager::Instance(); }
    TutorialEvent* Current() { return Tutorial()->CurrentTutorialEvent(); }
    TutorialUi* View() { return FindObjectOfType<TutorialUi>(true); }
    // The level is up and its opening flight over.
    void Land() { ASSERT_TRUE(Landed()); }
    // The step shown now, once its camera pull is over.
    template <class T>
    T* ShownStep(float within = 2) {
        EXPECT_TRUE(RunUntil([&] { return Current() && Current()->Shown(); }, within)) << "a step shows";
        Frames(50);  // 0.1 s to the pull, 0.5 s of it
        return dynamic_cast<T*>(Current());
    }
    int SavedStage() {
        Frames(30);  // past the save's coalescing
        auto saved = PlayerData::ReadFile(SaveFile());
        return saved ? saved->TutorialStage : -1;
    }
    // Where the camera shows a point: (0.5, 0.5) is the middle of the screen.
    static glm::vec2 Seen(glm::vec3 world) {
        const glm::vec3 v = Camera::Main()->WorldToViewportPoint(world);
        return {v.x, v.y};
    }
    static int ActiveSteps() {
        int n = 0;
        for (TutorialEvent* step : FindObjectsOfType<TutorialEvent>(true))
            n += step->gameObject()->ActiveInHierarchy() ? 1 : 0;
        return n;
    }
    UnitSpot* SpotNamed(const std::string& name) {
        for (UnitSpot* s : Map()->gameObject()->GetComponentsInChildren<UnitSpot>())
            if (s->gameObject()->Name() == name) return s;
        return nullptr;
    }
    glm::vec2 PanelCentre(GameObject* panel) {
        RectTransform* rect = panel->GetComponent<RectTransform>();
        UiSystem::Instance()->Layout();
        const RectTransform::Rect& r = rect->GetRect();
        return rect->LocalToScreenPoint(r.min + r.size * 0.5f);
    }
    // A new run of the game on the same data folder.
    void RestartGame() {
        TearDown();
        SetUp();
        BuildGame();
    }
    // Where the landed camera of level 1 shows the pack, the spot and the lone warrior, as a first run of
    // the game sees them; the data folder is then cleared for a run of its own.
    struct LandedView {
        glm::vec3 camera;
        glm::vec2 pack, spot, warrior;
    };
    LandedView LearnLandedView() {
        BuildGame();
        EXPECT_TRUE(Landed());
        LandedView view;
        view.camera = Camera::Main()->transform().Position();
        view.pack = test::Fingers::Screen(FindObjectOfType<ResourcePack>()->transform().Position());
        view.spot = test::Fingers::Screen(SpotNamed("barracks")->SnappingPoint()->transform().Position());
        for (const auto& e : Map()->GetGroupOfEnemies())
            for (const auto& u : e->GetFightingUnits()) {
                const glm::vec3 p = u->GetGameObject()->transform().Position();
                if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(-4, 19)) < 1.0f)
                    view.warrior = test::Fingers::Screen(p);
            }
        Restart();
        BuildGame();
        // The squad has come to its spot, ready to go, while the camera still flies.
        EXPECT_TRUE(RunUntil(
            [&] {
                return GameManager::Instance()->LevelInitialized() &&
                       SpotNamed("barracks")->CanMoveUnitsCount({}) > 0;
            },
            2));
        Frames(30);
        EXPECT_FALSE(NewGameplayManager::Instance()->OpeningFlightDone()) << "the camera is still flying";
        EXPECT_GT(glm::distance(Camera::Main()->transform().Position(), view.camera), 1.0f);
        return view;
    }
    void ExpectNoStepFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); i += 10) {
            Frames(10);
            ASSERT_EQ(Current(), nullptr);
            ASSERT_EQ(ActiveSteps(), 0);
            ASSERT_FALSE(View()->IsShown());
        }
    }
};

TEST_F(TutorialScenario, AFreshSaveIsLedThroughLevelOnesStepsAndNeverAgainAfterTheLast) {
    BuildGame();
    Land();
    ASSERT_EQ(Tutorial()->GetMaxStage(), 3) << "level 1 places three steps";
    EXPECT_EQ(ActiveSteps(), 0) << "no step is seen before the flight has ended";

    // Step 1: the pack. Its marker shows, the hint says what to do, the camera centres on it.
    auto* pack = ShownStep<TapOnResourcePackEvent>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(ActiveSteps(), 1);
    EXPECT_TRUE(pack->transform().Find("Marker")->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(View()->IsShown());
    EXPECT_NE(View()->HintText().find("resource pack"), std::string::npos) << View()->HintText();
    const glm::vec2 seen = Seen(pack->transform().Position());
    EXPECT_NEAR(seen.x, 0.5f, 0.03f);
    EXPECT_NEAR(seen.y, 0.5f, 0.03f);
    ResourcePack* resourcePack = FindObjectOfType<ResourcePack>();
    ASSERT_NE(resourcePack, nullptr);
    AnalyticsClient& client = AnalyticsClient::Instance();
    const size_t buffered = client.Buffered();
    TapWorld(resourcePack->transform().Position());
    EXPECT_FALSE(pack->gameObject()->ActiveSelf()) << "a done step hides";
    EXPECT_EQ(SavedStage(), 2);
    // The step's report waits for the client's own batching.
    EXPECT_EQ(client.Buffered(), buffered + 1);
    EXPECT_EQ(ReadText(Analytics()).find("\"event\":\"tutorial\""), std::string::npos);
    client.SendNow();
    const std::string analytics = ReadText(Analytics());
    EXPECT_NE(analytics.find("\"event\":\"tutorial\""), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("\"stepNumber\":1"), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("\"step\":\"stage_1\""), std::string::npos) << analytics;

    // Step 2: send a squad. The finger slides from the spot towards the enemy, over and over.
    auto* send = ShownStep<SendUnitsTutorialEvent>();
    ASSERT_NE(send, nullptr);
    EXPECT_TRUE(View()->IsShown());
    GameObject* finger = send->Finger();
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->ActiveInHierarchy());
    EXPECT_TRUE(send->FingerSliding());
    const glm::vec3 end = send->EndPosition()->transform().Position();
    const float before = glm::distance(finger->transform().Position(), end);
    Frames(30);
    const float later = glm::distance(finger->transform().Position(), end);
    EXPECT_LT(later, before - 0.5f) << "the finger moves towards the enemy";
    float closest = later;
    bool restarted = false;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const float d = glm::distance(finger->transform().Position(), end);
        restarted = restarted || d > closest + 2.0f;
        closest = std::min(closest, d);
    }
    EXPECT_LT(closest, 0.3f) << "it reaches the enemy";
    EXPECT_TRUE(restarted) << "and starts again from the spot";

    // It starts where the spot stands on the front line, and ends on the enemy the level names.
    UnitSpot* spot = SpotNamed("barracks");
    ASSERT_NE(spot, nullptr);
    const glm::vec3 at = send->transform().Position(), home = spot->transform().Position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(home.x, home.z)), 0.01f);
    glm::vec3 enemy(1000.0f);
    for (const auto& e : Map()->GetGroupOfEnemies())
        for (const auto& u : e->GetFightingUnits()) {
            const glm::vec3 p = u->GetGameObject()->transform().Position();
            if (glm::distance(p, end) < glm::distance(enemy, end)) enemy = p;
        }
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(enemy.x, enemy.z)), 0.01f);
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(-4, 19)), 0.5f) << "the lone warrior";
    test::Fingers::Drag(*engine, *script, spot->SnappingPoint()->transform().Position(), enemy);
    EXPECT_FALSE(send->gameObject()->ActiveSelf());
    EXPECT_FALSE(send->FingerSliding()) << "the finger's loop dies with the step";
    EXPECT_EQ(SavedStage(), 3);

    // Step 3: build. A barracks bought with the pack's wood is the action.
    auto* build = ShownStep<BuildEnvironmentEvent>(30);
    ASSERT_NE(build, nullptr);
    Barracks* barracks = FindObjectOfType<Barracks>();
    ASSERT_NE(barracks, nullptr);
    TapAt(PanelCentre(barracks->gameObject()->GetComponentInChildren<BuildUi>()->gameObject()));
    ASSERT_TRUE(barracks->Built());
    EXPECT_EQ(SavedStage(), 4);
    EXPECT_TRUE(Tutorial()->IsTutorialCompleted());
    client.SendNow();
    EXPECT_EQ(Count(ReadText(Analytics()), "\"event\":\"tutorial\""), 3);
    EXPECT_NE(ReadText(Analytics()).find("\"step\":\"stage_3\""), std::string::npos);
    ExpectNoStepFor(2);

    // Another run of the game on this save: level 1 again, and no step.
    RestartGame();
    Land();
    ASSERT_EQ(Tutorial()->GetMaxStage(), 3);
    ExpectNoStepFor(3);
}

TEST_F(TutorialScenario, SkipEndsItForGoodAndReplayBringsItBackOnTheNextLevelStart) {
    BuildGame();
    Land();
    ASSERT_NE(ShownStep<TapOnResourcePackEvent>(), nullptr);
    TapButton("SkipTutorialButton");
    EXPECT_EQ(SavedStage(), 4) << "past the last step";
    AnalyticsClient::Instance().SendNow();
    EXPECT_EQ(Count(ReadText(Analytics()), "\"event\":\"tutorial\""), 0) << "a skip reports no step";
    ExpectNoStepFor(2);

    RestartGame();
    Land();
    ExpectNoStepFor(2);

    // "Replay tutorial": nothing comes back while this level runs; the next level start shows step 1.
    TapButton("SettingsButton");
    TapButton("SettingsMenuButton");
    Frames(30);
    TapButton("ReplayTutorialButton");
    EXPECT_EQ(SavedStage(), 1);
    TapButton("CloseSettingsButton");
    TapButton("ResumeButton");
    ExpectNoStepFor(1);
    TapButton("SettingsButton");
    TapButton("SettingsMenuButton");
    Frames(30);
    TapButton("RestartLevelButton");
    Land();
    auto* step = ShownStep<TapOnResourcePackEvent>();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->StepNumber(), 1);
    EXPECT_TRUE(View()->IsShown());
}

TEST_F(TutorialScenario, AnActionDoneBeforeItsStepShowsCountsAsTheStep) {
    // The pack tapped during the opening flight, where the player will see it: the camera lands first,
    // and the tap gathers the pack before its step could show.
    const LandedView view = LearnLandedView();
    TapAt(view.pack);
    EXPECT_TRUE(NewGameplayManager::Instance()->OpeningFlightDone());
    ASSERT_TRUE(FindObjectsOfType<ResourcePack>().empty()) << "the tap took the pack in the landed view";
    // Step 1 is done: the send step is the one that shows.
    auto* send = ShownStep<SendUnitsTutorialEvent>();
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->StepNumber(), 2);

    // The barracks bought before the build step shows: that step is done as soon as its turn comes.
    Barracks* barracks = FindObjectOfType<Barracks>();
    ASSERT_NE(barracks, nullptr);
    TapAt(PanelCentre(barracks->gameObject()->GetComponentInChildren<BuildUi>()->gameObject()));
    ASSERT_TRUE(barracks->Built());
    EXPECT_EQ(Current(), send) << "buying does not finish the send step";
    UnitSpot* spot = SpotNamed("barracks");
    ASSERT_NE(spot, nullptr);
    test::Fingers::Drag(*engine, *script, spot->SnappingPoint()->transform().Position(),
                        send->EndPosition()->transform().Position());
    Frames(60);
    EXPECT_TRUE(Tutorial()->IsTutorialCompleted());
    EXPECT_EQ(SavedStage(), 4);
    ExpectNoStepFor(1);
}

TEST_F(TutorialScenario, ADragDuringTheOpeningFlightLandsTheCameraFirstAndCountsAsTheSendStep) {
    const LandedView view = LearnLandedView();
    bool landedOnPress = false;
    test::Fingers::DragOnScreen(*engine, *script, view.spot, view.warrior, [&] {
        landedOnPress = NewGameplayManager::Instance()->OpeningFlightDone() &&
                        glm::distance(Camera::Main()->transform().Position(), view.camera) < 0.01f;
    });
    EXPECT_TRUE(landedOnPress) << "the camera stands where the flight was going";
    EXPECT_EQ(NewGameplayManager::Instance()->CommandsGiven(), 1) << "the squad went onto the warrior seen";
    EXPECT_EQ(UnitManager::Instance()->Fights().size(), 1u);

    // The pack's step waits for that fight; then the send step counts as done and the build step shows.
    auto* pack = ShownStep<TapOnResourcePackEvent>(30);
    ASSERT_NE(pack, nullptr);
    TapWorld(FindObjectOfType<ResourcePack>()->transform().Position());
    auto* build = ShownStep<BuildEnvironmentEvent>();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(SavedStage(), 3);
}

TEST_F(TutorialScenario, TheNextStepWaitsForThePlayersFightBeforeTakingTheCameraAway) {
    BuildGame();
    Land();
    TapWorld(FindObjectOfType<ResourcePack>()->transform().Position());
    auto* send = ShownStep<SendUnitsTutorialEvent>();
    ASSERT_NE(send, nullptr);
    test::Fingers::Drag(*engine, *script, SpotNamed("barracks")->SnappingPoint()->transform().Position(),
                        send->EndPosition()->transform().Position());
    ASSERT_FALSE(UnitManager::Instance()->Fights().empty());
    const glm::vec3 watching = Camera::Main()->transform().Position();
    int waited = 0;
    while (!UnitManager::Instance()->Fights().empty() && waited < 60 * 30) {
        Frames(1);
        ++waited;
        ASSERT_FALSE(Current() && Current()->Shown()) << "no step shows while the fight is on";
        ASSERT_LT(glm::distance(Camera::Main()->transform().Position(), watching), 0.01f)
            << "frame " << waited;
    }
    ASSERT_TRUE(UnitManager::Instance()->Fights().empty()) << "the fight ends";
    EXPECT_GT(waited, 30) << "there was a fight to watch";
    auto* build = ShownStep<BuildEnvironmentEvent>();
    ASSERT_NE(build, nullptr);
    const glm::vec2 seen = Seen(build->transform().Position());
    EXPECT_NEAR(seen.x, 0.5f, 0.03f) << "then the camera goes to the barracks site";
}

}  // namespace
}  // namespace fl
