/*
 * Assembles a playable world in code and hands its engine to the caller. The old PlayerData goes
 * before the folder override is set, and the new one is asked for only once the managers stand.
 * GameObject::Create takes no engine argument, so the engine has to exist first. Nothing here
 * clears the override.
 */
#include "support/PlayWorld.h"

#include "engine/core/Core.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/base/SingletonBase.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"

namespace fl::test {

std::unique_ptr<Engine> PlayWorld::Start(const std::filesystem::path& dataFolder, uint64_t seed) {
    SingletonBase::SetQuitting(false);
    PlayerData::DestroyInstance();
    DataFolder::SetOverride(dataFolder);
    auto engine = std::make_unique<Engine>(seed);
    engine->AddSystem<TweenSystem>();
    MainSceneBuilder::SetUpNavigation();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetPosition({0, 20, -4});
    camera->transform().SetEulerAngles({55, 0, 0});
    camera->AddComponent<Camera>();
    GameObject* managers = GameObject::Create("Managers");
    MainSceneBuilder::AddPlayManagers(managers);
    managers->AddComponent<GameManager>();
    PlayerData::Instance();
    return engine;
}

}  // namespace fl::test
