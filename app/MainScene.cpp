#include "app/MainScene.h"

#include "engine/core/Core.h"
#include "engine/render/Camera.h"

namespace fl {

void MainScene::Build() {
    // The camera rig; the managers join it as the game grows.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetPosition({0, 14, -10});
    camera->transform().SetEulerAngles({55, 0, 0});
    camera->AddComponent<Camera>();
}

}  // namespace fl
