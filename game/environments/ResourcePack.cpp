#include "game/environments/ResourcePack.h"

#include "engine/core/Random.h"
#include "engine/events/EventBus.h"
#include "game/core/events/InGameEvents.h"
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
    float line = 0.0f;
    for (const ResourceCost& reward : _rewards) {
        if (!Counts(reward.ResourceId)) continue;
        // Texts start a little apart, each gain a line above the last, so that several stay readable.
        const glm::vec3 offset = RandomFlatDirection(random) * random.Range(0.05f, 0.2f);
        if (manager)
            manager->ShowFloatingResource(reward.ResourceId, position + offset + glm::vec3(0, 1.0f + line, 0),
                                          reward.Quantity);
        line += 1.1f;  // about a text's height on screen from the steep camera
        player.AddResource(reward.ResourceId, reward.Quantity);
        EventBus::Global().Execute(InGameEvents::ResourceCollected, reward, position + offset);
    }
    Destroy(gameObject());
    // Collected after the win, the level number has already moved on to the next level.
    player.ResourcePackGathered(_levelNumber.value_or(player.LevelNumber));
}

}  // namespace fl
