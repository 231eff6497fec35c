/*
 * Runs the game headless for a test, one SetUp and TearDown per run, and drives it by stepping
 * fixed 1/60 s frames. BuildGame has to come before the helpers that look at the map, camera or
 * buttons. Taps are queued on the scripted touch source for coming frames and then played by
 * running them, while the level-winning helpers skip input and damage enemies directly.
 */
#include "support/ScenarioRig.h"

#include "engine/core/Core.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Ui.h"
#include "game/base/SingletonBase.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourceBox.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "game/units/Health.h"

namespace fl::test {

void ScenarioRig::SetUp() {
    SingletonBase::SetQuitting(false);
    PlayerData::DestroyInstance();
    DataFolder::SetOverride(folder.Path());
    engine = std::make_unique<Engine>(3);
    auto source = std::make_unique<ScriptedTouchSource>();
    // The engine takes ownership of the source on the next line, so this raw pointer is good only
    // until the engine is reset.
    script = source.get();
    engine->AddSystem<TouchInput>(std::move(source));
}

void ScenarioRig::TearDown() {
    // The engine goes first, so whatever runs during its destruction still has the save and this
    // test's folder.
    engine.reset();
    PlayerData::DestroyInstance();
    DataFolder::ClearOverride();
}

void ScenarioRig::Restart() {
    TearDown();
    // Empties the folder but keeps it, because SetUp points the data folder at the same path
    // again.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        std::filesystem::remove_all(entry.path());
    SetUp();
}

void ScenarioRig::BuildGame(bool cheats, glm::ivec2 screen, bool askForTerms) {
    UiSystem::Install(*engine).SetScreenSize(screen);
    MainSceneBuilder::Build({cheats, askForTerms});
    // Camera and UI share one pixel size, so projected world points and button centres land in the
    // same screen space.
    if (Camera* camera = Camera::Main()) camera->SetPixelSize(screen);
}

void ScenarioRig::Frames(int n) {
    engine->RunFrames(n, 1.0f / 60.0f);
}

bool ScenarioRig::RunUntil(const std::function<bool()>& done, float seconds) {
    // Tests before each frame and once more after the last: 2 s gives up to 120 frames and 121
    // checks, and 0 s still checks once.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

bool ScenarioRig::Landed() {
    return RunUntil([&] { return Map() && NewGameplayManager::Instance()->OpeningFlightDone(); }, 6);
}

void ScenarioRig::TapAt(glm::vec2 screen, int fingers) {
    // Fingers share the point and both frames; the lift at f + 3 falls inside the five frames run
    // below.
    const uint64_t f = Time::FrameCount();
    for (int finger = 0; finger < fingers; ++finger) {
        script->Down(f + 1, finger, screen);
        script->Up(f + 3, finger, screen);
    }
    Frames(5);
}

bool ScenarioRig::ButtonCentre(const std::string& name, glm::vec2& centre) {
    UiSystem::Instance()->Layout();
    for (Button* b : FindObjectsOfType<Button>()) {
        if (b->gameObject()->Name() != name) continue;
        auto* rect = b->GetComponent<RectTransform>();
        if (!rect || !rect->LaidOut()) continue;
        centre = rect->ScreenRect().Center();
        return true;
    }
    return false;
}

void ScenarioRig::TapButton(const std::string& name, int fingers) {
    glm::vec2 centre;
    // A failed assertion here leaves only this helper, so the calling test carries on without the
    // tap.
    ASSERT_TRUE(ButtonCentre(name, centre)) << "no button '" << name << "' on screen";
    TapAt(centre, fingers);
}

void ScenarioRig::TapWorld(glm::vec3 position) {
    const glm::vec3 screen = Camera::Main()->WorldToScreenPoint(position);
    TapAt({screen.x, screen.y});
}

RegionMap* ScenarioRig::Map() {
    return NewGameplayManager::Instance()->CurrentMap();
}

MapStage* ScenarioRig::Stage(int number) {
    for (MapStage* s : Map()->gameObject()->GetComponentsInChildren<MapStage>(true))
        if (s->StageNumber() == number) return s;
    return nullptr;
}

void ScenarioRig::DefeatEnemiesOf(int stage) {
    // One killing blow to each of the stage's fighters, towers and boxes, where a squad will strike.
    for (const auto& enemy : Stage(stage)->StageEnemies()) {
        IFightingObject* object = enemy.Get();
        if (!object) continue;
        for (const auto& unit : object->GetFightingUnits()) {
            GameObject* go = unit ? unit->GetGameObject().Get() : nullptr;
            Health* health = go ? go->GetComponent<Health>() : nullptr;
            // Units already at zero health are skipped; the others take exactly the health they
            // have left.
            if (health && health->CurrentHealth > 0)
                health->Damage(health->CurrentHealth, go, 0.5f, {0, 0, 0}, go);
        }
    }
    Frames(20);  // a group notices it is empty within 0.15 s, then the map polls
}

void ScenarioRig::WinLevel() {
    ASSERT_NE(Map(), nullptr);
    const int last = Map()->StagesCount();
    // Starts at the current stage, so it also works partway through a level; with three stages,
    // the 60-frame wait follows stages 1 and 2 but not 3.
    for (int stage = Map()->CurrentStageNumber(); stage <= last; ++stage) {
        DefeatEnemiesOf(stage);
        if (stage < last) Frames(60);  // the front line moves up
    }
    ASSERT_TRUE(NewGameplayManager::Instance()->CurrentLevelCompleted());
}

void ScenarioRig::TapNextLevel() {
    // 100 frames are about 1.67 s, just over the 1.5 s the button needs.
    Frames(100);
    TapButton("NextLevelButton");
}

int ScenarioRig::LoadedLevelScenes() {
    int n = 0;
    for (Scene* s : engine->Scenes().LoadedScenes())
        if (!s->IsMain()) ++n;
    return n;
}

}  // namespace fl::test
