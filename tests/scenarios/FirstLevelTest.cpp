// The first level played headless from a fresh data folder, with the test felling the enemies where a
// player's squad would, and touches for the pack and the next-level button.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Ui.h"
#include "game/base/SingletonBase.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourceBox.h"
#include "game/environments/ResourcePack.h"
#include "game/map/MapStage.h"
#include "game/map/PlayerFrontLine.h"
#include "game/map/RegionMap.h"
#include "game/ui/UIManager.h"
#include "game/units/Health.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FirstLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        SingletonBase::SetQuitting(false);
        PlayerData::DestroyInstance();
        DataFolder::SetOverride(folder.Path());
        engine = std::make_unique<Engine>(3);
        auto source = std::make_unique<ScriptedTouchSource>();
        script = source.get();
        engine->AddSystem<TouchInput>(std::move(source));
        UiSystem::Install(*engine).SetScreenSize({540, 960});
        MainSceneBuilder::Build({});
    }
    void TearDown() override {
        engine.reset();
        PlayerData::DestroyInstance();
        DataFolder::ClearOverride();
    }
    void Frames(int n) { engine->RunFrames(n, 1.0f / 60.0f); }
    void TapAt(glm::vec2 screen) {
        const uint64_t f = Time::FrameCount();
        script->Down(f + 1, 0, screen);
        script->Up(f + 3, 0, screen);
        Frames(5);
    }
    RegionMap* Map() { return NewGameplayManager::Instance()->CurrentMap(); }
    MapStage* Stage(int n) {
        for (MapStage* s : Map()->gameObject()->GetComponentsInChildren<MapStage>(true))
            if (s->StageNumber() == n) return s;
        return nullptr;
    }
    // Every enemy of the stage falls: its boxes hit by hit, each fighter of its groups and towers at a blow.
    void DefeatEnemiesOf(int stage) {
        for (ResourceBox* box : Stage(stage)->gameObject()->GetComponentsInChildren<ResourceBox>()) {
            Health* health = box->gameObject()->GetComponent<Health>();
            while (health && health->CurrentHealth > 0) {
                health->Damage(3, box->gameObject(), 0.5f, {0, 0, 0}, box->gameObject());
                if (health->CurrentHealth > 0) Frames(35);  // past the invulnerability window
            }
        }
        for (const auto& enemy : Stage(stage)->StageEnemies()) {
            IFightingObject* object = enemy.Get();
            if (!object) continue;
            for (const auto& unit : object->GetFightingUnits()) {
                IFightingUnit* fighter = unit.Get();
                GameObject* go = fighter ? fighter->GetGameObject().Get() : nullptr;
                Health* health = go ? go->GetComponent<Health>() : nullptr;
                if (health && health->CurrentHealth > 0)
                    health->Damage(health->CurrentHealth, go, 0.5f, {0, 0, 0}, go);
            }
        }
        Frames(20);  // a group notices it is empty within 0.15 s, then the map polls
    }
    std::filesystem::path Analytics() const { return folder.Path() / "analytics.jsonl"; }

    test::TempFolder folder;
    std::unique_ptr<Engine> engine;
    ScriptedTouchSource* script = nullptr;
};

TEST_F(FirstLevel, PlaysFromTheFirstFrameToTheNextLevel) {
    Frames(12);  // start-up routine, then the scene load
    ASSERT_NE(Map(), nullptr) << "level 1 is loaded and initialised";
    EXPECT_EQ(GameManager::Instance()->CurrentLevel()->SceneName, "level01");

    const std::string start = ReadText(Analytics());
    ASSERT_NE(start.find("\"event\":\"level_start\""), std::string::npos) << start;
    size_t at = 0;
    for (const char* key : {"level_number", "level_name", "level_count", "level_diff", "level_loop",
                            "level_random", "level_type", "game_mode"}) {
        size_t next = start.find(std::string("\"") + key + "\"", at);
        ASSERT_NE(next, std::string::npos) << key;
        at = next;
    }

    // The camera opens over the enemy side, then flies back to the base: each mark ends up where its
    // view frames it.
    Camera* camera = Camera::Main();
    const float opening = camera->transform().Position().z;
    EXPECT_NEAR(camera->WorldToViewportPoint(Map()->FinishCameraPosition()->transform().Position()).y, 0.7f,
                0.01f);
    for (int i = 0; i < 200 && !NewGameplayManager::Instance()->OpeningFlightDone(); ++i)
        Frames(1);
    ASSERT_TRUE(NewGameplayManager::Instance()->OpeningFlightDone());
    EXPECT_LT(camera->transform().Position().z, opening - 1.0f);
    EXPECT_NEAR(camera->WorldToViewportPoint(Map()->PlayerBaseCameraPosition()->transform().Position()).y,
                0.3f, 0.01f);
    Frames(60);  // then the tutorial draws the camera to its first step, the pack
    UIManager* ui = UIManager::Instance();
    EXPECT_TRUE(ui->MainStorageUi()->IsShown());
    EXPECT_TRUE(ui->CoinsUi()->IsShown());
    EXPECT_FALSE(ui->LoadingView()->IsShown());

    // The pack: a tap grants its rewards once and marks the level in the save.
    ResourcePack* pack = FindObjectOfType<ResourcePack>();
    ASSERT_NE(pack, nullptr);
    const glm::vec3 screen = camera->WorldToScreenPoint(pack->transform().Position());
    TapAt({screen.x, screen.y});
    TapAt({screen.x, screen.y});
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.GetResource(1), 10);
    EXPECT_EQ(data.GetResource(2), 5);
    Frames(30);
    auto saved = PlayerData::ReadFile(folder.Path() / "save.bin");
    ASSERT_TRUE(saved);
    ASSERT_FALSE(saved->LevelResourcePackInfos.empty());
    EXPECT_TRUE(saved->LevelResourcePackInfos.front().ResourcePackGathered);

    // Stage 1 falls: territory shrinks, the front line moves up, the stage is saved.
    auto* line = Map()->gameObject()->GetComponentInChildren<PlayerFrontLine>();
    DefeatEnemiesOf(1);
    EXPECT_EQ(Map()->CurrentStageNumber(), 2);
    Frames(120);
    EXPECT_FALSE(Stage(1)->TerritoryMesh()->ActiveSelf());
    EXPECT_NEAR(line->transform().Position().z, Stage(2)->StageLine()->transform().Position().z, 1e-3);
    saved = PlayerData::ReadFile(folder.Path() / "save.bin");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->StageInfos.front().StageNumber, 2);

    // The last stage: "level_finish" goes out before the non-coin resources are zeroed.
    struct Probe {
        std::filesystem::path file;
        bool finishSentFirst = false;
        int woodAtClear = -1;
        int coinsAtClear = -1;
        void OnClear() {
            finishSentFirst = ReadText(file).find("\"event\":\"level_finish\"") != std::string::npos;
            woodAtClear = PlayerData::Instance().GetResource(1);
            coinsAtClear = PlayerData::Instance().GetResource(2);
        }
    } probe{Analytics()};
    EventBus::Global().Register(InGameEvents::ClearResourcesAfterLevelCompletion, &probe, &Probe::OnClear);
    DefeatEnemiesOf(2);
    EventBus::Global().Unregister(InGameEvents::ClearResourcesAfterLevelCompletion, &probe, &Probe::OnClear);
    EXPECT_TRUE(probe.finishSentFirst);
    EXPECT_GT(probe.woodAtClear, 0);
    EXPECT_EQ(data.GetResource(1), 0);
    EXPECT_GT(data.GetResource(2), 0) << "coins carry over";
    EXPECT_TRUE(ui->CompleteLevelUi()->IsShown());
    // Everything left on the ground is collected on its own: a tap after 0.5–1 s, then a 0.4 s hop.
    // Only the coins among them still count: the next level starts without wood.
    Frames(100);
    for (Resource* piece : FindObjectsOfType<Resource>())
        EXPECT_FALSE(piece->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(data.GetResource(1), 0);
    EXPECT_GT(data.GetResource(2), probe.coinsAtClear) << "the last boxes' coins were collected";

    // The next-level button wakes after 1.5 s of real time, even paused; a tap loads level 2.
    Time::SetTimeScale(0.0f);
    Frames(100);
    Time::SetTimeScale(1.0f);
    GameObject* next = nullptr;
    for (Button* b : FindObjectsOfType<Button>())
        if (b->gameObject()->Name() == "NextLevelButton") next = b->gameObject();
    ASSERT_NE(next, nullptr) << "the next-level button is active";
    const glm::vec2 centre = next->GetComponent<RectTransform>()->ScreenRect().Center();
    TapAt(centre);
    Frames(10);
    ASSERT_TRUE(GameManager::Instance()->CurrentLevel());
    EXPECT_EQ(GameManager::Instance()->CurrentLevel()->SceneName, "level02");
    EXPECT_EQ(FindObjectsOfType<RegionMap>().size(), 1u) << "level 1 unloaded";
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->StagesCount(), 2);
    EXPECT_EQ(data.LevelNumber, 2);
    EXPECT_EQ(data.GetResource(1), 0) << "level 2 starts from nothing but coins";
}

}  // namespace
}  // namespace fl
