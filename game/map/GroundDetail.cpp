#include "game/map/GroundDetail.h"

#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "game/content/LevelData.h"

namespace fl {

void GroundDetail::Scatter(const LevelData& level, GameObject* ground) {
    const glm::vec2 size{level.groundX.y - level.groundX.x, level.groundZ.y - level.groundZ.x};
    // Hex tiles cover the grass and lie lower than the patches would: they would show through.
    if (!(size.x > 0.0f && size.y > 0.0f) || level.hexGround) return;
    // Seeded apart from the shore's rocks so that the two rules do not repeat each other's pattern.
    std::mt19937 random(static_cast<uint32_t>(size.x * 71.0f + size.y * 311.0f) ^ 0x5EEDu);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Close to the grass (#7CB96B): a meadow's unevenness, not a pattern.
    const glm::vec4 tints[] = {Material::Hex("#77B366"), Material::Hex("#82BE71"), Material::Hex("#73AE63")};
    const int count = std::clamp(static_cast<int>(size.x * size.y * kPatchesPerArea), 0, 300);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 patch{1.5f + 2.5f * unit(random), 1.2f + 1.8f * unit(random)};
        // Kept off the very edge, where the shore begins; each a hair above the last, so overlaps never
        // flicker.
        const float reach = std::max(patch.x, patch.y);  // across the oval however it is turned
        const glm::vec3 at{(unit(random) - 0.5f) * std::max(size.x - reach, 0.0f),
                           0.003f + 0.0003f * static_cast<float>(i % 40),
                           (unit(random) - 0.5f) * std::max(size.y - reach, 0.0f)};
        GameObject* p = GameObject::Create("GrassPatch", ground);
        p->transform().SetLocalPosition(at);
        p->transform().SetLocalEulerAngles({0, 180.0f * unit(random), 0});
        p->transform().SetLocalScale({patch.x, 1.0f, patch.y});
        p->AddComponent<MeshRenderer>(Primitives::SharedDisc(), ModelKit::SharedMaterial(tints[i % 3]));
    }
}

}  // namespace fl
