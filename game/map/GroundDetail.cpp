#include "game/map/GroundDetail.h"

#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/content/LevelData.h"
#include "game/content/LevelPieces.h"

namespace fl {

void GroundDetail::Scatter(const LevelData& level, GameObject* ground) {
    const glm::vec2 size{level.groundX.y - level.groundX.x, level.groundZ.y - level.groundZ.x};
    if (!(size.x > 0.0f && size.y > 0.0f)) return;
    // Seeded apart from the shore's rocks so that the two rules do not repeat each other's pattern.
    std::mt19937 random(static_cast<uint32_t>(size.x * 71.0f + size.y * 311.0f) ^ 0x5EEDu);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec4 tints[] = {Material::Hex("#74B063"), Material::Hex("#86C274"), Material::Hex("#6FA95F")};
    const int count = std::clamp(static_cast<int>(size.x * size.y * kPatchesPerArea), 0, 400);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 patch{1.2f + 2.2f * unit(random), 0.01f, 0.8f + 1.6f * unit(random)};
        // Kept off the very edge, where the shore begins.
        const glm::vec3 at{(unit(random) - 0.5f) * (size.x - patch.x), 0.005f,
                           (unit(random) - 0.5f) * (size.y - patch.z)};
        GameObject* p = LevelPieces::Slab("GrassPatch", patch, tints[i % 3], ground);
        p->transform().SetLocalPosition(at);
        p->transform().SetLocalEulerAngles({0, 180.0f * unit(random), 0});
    }
}

}  // namespace fl
