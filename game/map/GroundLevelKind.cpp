#include "game/map/GroundLevelKind.h"

#include <cmath>
#include <random>
#include <tuple>

#include "engine/core/Layers.h"
#include "engine/core/Lookup.h"
#include "engine/input/CameraDragPinch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ModelKit.h"
#include "game/content/LevelFields.h"
#include "game/content/LevelPieces.h"
#include "game/map/GroundDetail.h"

namespace fl {

namespace {

const glm::vec4 kGrass = Material::Hex("#7CB96B");
const glm::vec4 kShore = Material::Hex("#D9C48F");
const glm::vec4 kWater = Material::Hex("#4F93C9");
// Water reaches this far past the map on every side: further than the highest camera sees.
constexpr float kWaterReach = 300.0f;

// Rocks half in the water along the shore, by a rule seeded from the map's size so that a level always
// looks the same: the edge reads as a coast rather than the end of a board. They stand off the map, so
// nothing walks into them.
void BuildShoreRocks(const LevelData& level, GameObject* ground) {
    const glm::vec2 half{(level.groundX.y - level.groundX.x) * 0.5f,
                         (level.groundZ.y - level.groundZ.x) * 0.5f};
    std::mt19937 random(static_cast<uint32_t>(half.x * 131.0f + half.y * 17.0f));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec4 stone = ModelKit::ResourceColor(ModelKit::ResourceLook::Stone);
    auto rock = [&](glm::vec3 at) {
        const float size = 0.5f + 0.7f * unit(random);
        GameObject* r = LevelPieces::Slab(
            "ShoreRock", {size, size * (0.5f + 0.4f * unit(random)), size * 0.8f},
            unit(random) < 0.5f ? stone : stone * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), ground);
        r->transform().SetLocalPosition(at + glm::vec3(0, -0.25f, 0));
        r->transform().SetLocalEulerAngles({0, 360.0f * unit(random), 0});
    };
    const float off = 0.75f;  // just past the shore's edge
    for (float z = -half.y; z <= half.y; z += 1.6f + 2.4f * unit(random)) {
        rock({-half.x - off, 0, z});
        rock({half.x + off, 0, z});
    }
    for (float x = -half.x; x <= half.x; x += 1.6f + 2.4f * unit(random)) {
        rock({x, 0, -half.y - off});
        rock({x, 0, half.y + off});
    }
}

}  // namespace

void GroundLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    LevelData& level = context.level;
    auto ground = root.Child("ground", true);
    if (!ground) return;
    ground->AllowOnly({"x", "z"});
    level.groundX = ground->Vec2("x", level.groundX, true);
    level.groundZ = ground->Vec2("z", level.groundZ, true);
    if (level.groundX.x >= level.groundX.y) ground->Problem("x", "expected [west, east] with west < east");
    if (level.groundZ.x >= level.groundZ.y)
        ground->Problem("z", "expected [south, north] with south < north");
    // The navmesh is built over the ground: a field of planetary size would take all memory.
    const LevelData defaults;
    for (auto [key, bounds, fallback] : {std::tuple{"x", &level.groundX, defaults.groundX},
                                         std::tuple{"z", &level.groundZ, defaults.groundZ}}) {
        if (std::abs(bounds->x) <= LevelFields::kMaxSize && std::abs(bounds->y) <= LevelFields::kMaxSize)
            continue;
        ground->Problem(key, "expected both edges within " + LevelFields::Number(LevelFields::kMaxSize) +
                                 " of the middle");
        *bounds = fallback;
    }
}

void GroundLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    const glm::vec2 size{level.groundX.y - level.groundX.x, level.groundZ.y - level.groundZ.x};
    const glm::vec3 centre{(level.groundX.x + level.groundX.y) * 0.5f, 0,
                           (level.groundZ.x + level.groundZ.y) * 0.5f};
    GameObject* ground = ModelKit::Ground(size, kGrass, context.map);
    ground->SetName("Ground");
    ground->transform().SetPosition(centre);
    // A thin slab just under the surface: the camera's ground ray and the walkable navmesh use it.
    GameObject* body = GameObject::Create("GroundBody", ground);
    body->SetLayer(Layers::NameToLayer("Ground"));
    body->transform().SetLocalPosition({0, -0.05f, 0});
    body->AddComponent<BoxCollider>()->SetSize({size.x, 0.1f, size.y});

    // The map is an island: a sandy shore under its edge and water out to the horizon, so that no view
    // the fingers can reach shows the sky below the horizon or the void past the edge. Neither is
    // walkable nor hit by the ground ray.
    GameObject* shore = LevelPieces::Slab("Shore", {size.x + 1.2f, 0.5f, size.y + 1.2f}, kShore, ground);
    shore->transform().SetLocalPosition({0, -0.3f, 0});
    GameObject* water = LevelPieces::Slab("Water", {size.x + 2 * kWaterReach, 0.1f, size.y + 2 * kWaterReach},
                                          kWater, ground);
    water->transform().SetLocalPosition({0, -0.45f, 0});
    if (CameraDragPinch* drag = FindObjectOfType<CameraDragPinch>())
        drag->SetGroundExtent(level.groundX, level.groundZ);
    BuildShoreRocks(level, ground);
    GroundDetail::Scatter(level, ground);
}

}  // namespace fl
