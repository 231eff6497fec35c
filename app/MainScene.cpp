#include "app/MainScene.h"

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace fl {

void MainScene::Build() {
    // Touches and the UI come first: the HUD and the map both read them.
    UiSystem::Install(Engine::Current());
    // The camera rig; the managers join it as the game grows.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetPosition({0, 14, -10});
    camera->transform().SetEulerAngles({55, 0, 0});
    camera->AddComponent<Camera>();
}

}  // namespace fl
