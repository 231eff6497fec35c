#include "game/environments/ResourcePack.h"

#include "engine/core/Random.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"

namespace fl {

void ResourcePack::OnEnable() {
    Resource::OnEnable();
    Spin(_spinPeriod);
}

void ResourcePack::OnTap() {
    if (_collected) return;
    _collected = true;
    PlayTapFeedback();
    Random& random = Random::Shared();
    ResourcesManager* manager = ResourcesManager::Instance();
    PlayerData& player = PlayerData::Instance();
    const glm::vec3 position = transform().Position();
    for (const ResourceCost& reward : _rewards) {
        if (!Counts(reward.ResourceId)) continue;
        // Texts start a little apart so that several gains stay readable.
        const glm::vec3 offset = RandomFlatDirection(random) * random.Range(0.05f, 0.2f);
        if (manager)
            manager->ShowFloatingResource(reward.ResourceId, position + offset + glm::vec3(0, 1, 0),
                                          reward.Quantity);
        player.AddResource(reward.ResourceId, reward.Quantity);
    }
    Destroy(gameObject());
    // Collected after the win, the level number has already moved on to the next level.
    player.ResourcePackGathered(_levelNumber.value_or(player.LevelNumber));
}

}  // namespace fl
