/*
 * Builds the ground, walls and walkers that the navigation tests run on. The constructor stores
 * settings but does not scan, so a test adds its walls and then calls Scan itself. The Engine
 * member is constructed before the constructor body, so it exists by the time objects are created.
 */
#include "NavTestScene.h"

namespace fl::test {

NavTestScene::NavTestScene(float groundSize, int maxAgents) {
    GameObject* ground = GameObject::Create("ground");
    ground->SetLayer(GroundLayer);
    // The slab is 1 thick, so its top lies at y = 0.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({groundSize, 1, groundSize});
    NavSettings s;
    s.walkableMask = Layers::Bit(GroundLayer);
    s.obstacleMask = Layers::Bit(ObstacleLayer);
    s.maxAgents = maxAgents;
    Nav().SetSettings(s);
}

BoxCollider* NavTestScene::Wall(const glm::vec3& center, const glm::vec3& size, float yawDegrees) {
    GameObject* go = GameObject::Create("wall");
    go->SetLayer(ObstacleLayer);
    go->transform().SetPosition(center);
    go->transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

NavAgent* NavTestScene::Walker(const glm::vec3& position, bool avoiding, float radius, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    // The agent is added last, when the radius and the avoidance switch are already set.
    auto* rvo = go->AddComponent<AvoidanceController>();
    rvo->SetRadius(radius);
    rvo->SetEnabled(avoiding);
    return go->AddComponent<NavAgent>();
}

void NavTestScene::Send(NavAgent* agent, const glm::vec3& destination) {
    agent->SetStopped(false);
    agent->SetDestination(destination);
    agent->SearchPath();
}

}  // namespace fl::test
