/*
 * Gives each test its own engine and save folder, and lets it describe levels as data before the
 * managers start. Call AddLevel first: StartManagers hands the collected list to GameManager,
 * while the scene callbacks build the geometry when a scene is loaded. PlayerData and the folder
 * override are global, so both SetUp and TearDown reset them.
 */
#include "support/GameFixture.h"

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/platform/DataFolder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/base/SingletonBase.h"
#include "game/command/LayersManager.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/LevelBuilder.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/UIManager.h"

namespace fl::test {

void GameFixture::SetUp() {
    SingletonBase::SetQuitting(false);
    // An instance left by an earlier test goes before the override, so that none of its state
    // carries over into this folder.
    PlayerData::DestroyInstance();
    DataFolder::SetOverride(folder.Path());
    engine = std::make_unique<Engine>(7);
    engine->AddSystem<TweenSystem>();
}

void GameFixture::TearDown() {
    // The engine goes first, so scene objects are torn down while PlayerData and the folder
    // override are still in place.
    engine.reset();
    PlayerData::DestroyInstance();
    DataFolder::ClearOverride();
}

LevelInfo GameFixture::AddLevel(const std::string& sceneName, const LevelData& level, bool excluded) {
    // Captures `level` by value, since the callback may run long after the caller's LevelData is
    // gone.
    engine->Scenes().RegisterScene(sceneName, [level](Scene&) {
        LevelBuilder::Build(level);
        return true;
    });
    LevelInfo info;
    info.LevelName = "Level " + sceneName;
    info.SceneName = sceneName;
    info.CameraXBoundaries = {-8, 8};
    info.CameraZBoundaries = {-4, 40};
    info.ExcludeFromRandomRoute = excluded;
    levels.push_back(info);
    return info;
}

void GameFixture::StartManagers(bool withHud) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetPosition({0, 14, -4});
    camera->transform().SetEulerAngles({55, 0, 0});
    camera->AddComponent<Camera>();
    camera->AddComponent<CameraDragPinch>();
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<LayersManager>();
    managers->AddComponent<ResourcesManager>();
    managers->AddComponent<UIManager>();
    managers->AddComponent<NewGameplayManager>();
    managers->AddComponent<GameManager>()->Configure(LevelsList(levels), GameSettings());
    if (withHud) HudBuilder::Build({});
    PlayerData::Instance();
}

LevelData GameFixture::SimpleLevel(int stages, int boxesPerStage) {
    LevelData level;
    // Each stage adds 12 to the depth. With two stages the lines stand at z 14 and 26, the finish
    // camera at 34 and the ground ends at 38.
    level.groundX = {-10, 10};
    level.groundZ = {-4, 14.0f + 12.0f * stages};
    level.playerBaseCamera = {0, 0, 6};
    level.finishCamera = {0, 0, 10.0f + 12.0f * stages};
    level.frontLine.center = {0, 0, 14};
    level.frontLine.spots.push_back({"spot", {0, 0, 13}, true});
    for (int s = 1; s <= stages; ++s) {
        StageData stage;
        stage.number = s;
        stage.line = {0, 0, 14.0f + 12.0f * (s - 1)};
        stage.depth = 12;
        for (int b = 0; b < boxesPerStage; ++b) {
            BoxData box;
            // Boxes stand 8 apart from x = -4, so two fit at -4 and 4; a third would be at 12,
            // past the ground's edge at 10.
            box.position = {-4.0f + 8.0f * b, 0, stage.line.z + 5};
            box.health = 1;
            box.reward = {{"wood", 7}};
            stage.boxes.push_back(box);
        }
        level.stages.push_back(stage);
    }
    level.resourcePacks.push_back({{-5, 0, 6}, {{"wood", 10}, {"coin", 5}}});
    return level;
}

}  // namespace fl::test
