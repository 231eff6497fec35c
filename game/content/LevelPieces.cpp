/*
 * Makes parented scene objects for the caller to extend, and turns reward names into resource ids
 * through the shared ResourcesManager.
 */
#include "game/content/LevelPieces.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "game/environments/ResourcesManager.h"

namespace fl {

GameObject* LevelPieces::Marker(const std::string& name, glm::vec3 position, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    // Set after parenting, as this is a world position, not an offset from the parent.
    go->transform().SetPosition(position);
    return go;
}

GameObject* LevelPieces::Slab(const std::string& name, glm::vec3 size, const glm::vec4& colour,
                              GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    // The box mesh is shared, so the size goes into the scale; the caller sets the position.
    go->transform().SetLocalScale(size);
    go->AddComponent<MeshRenderer>(Primitives::SharedBox(), ModelKit::SharedMaterial(colour));
    return go;
}

std::vector<ResourceCost> LevelPieces::Costs(const std::vector<RewardData>& rewards) {
    std::vector<ResourceCost> out;
    out.reserve(rewards.size());
    ResourcesManager* resources = ResourcesManager::Instance();
    // One cost per reward, in order: 5 and 3 of the same resource stay two entries.
    for (const RewardData& r : rewards)
        out.emplace_back(resources->GetResourceIdByName(r.resource), r.amount);
    return out;
}

}  // namespace fl
