/*
 * Scatters grass patches over a bare ground object and reads them back as plain positions, so that
 * two meadows can be compared as lists. Patches builds a ground of its own on each call, checks
 * the bounds of what was laid on it and destroys it again. The test then calls it with equal and
 * with changed levels.
 */
#include "game/map/GroundDetail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "game/content/LevelData.h"

namespace fl {
namespace {

std::vector<glm::vec3> Patches(const LevelData& level) {
    GameObject* ground = GameObject::Create("Ground");
    GroundDetail::Scatter(level, ground);
    std::vector<glm::vec3> out;
    for (Transform* c : ground->transform().Children()) {
        EXPECT_EQ(c->gameObject().Name(), "GrassPatch");
        out.push_back(c->LocalPosition());
        // Corners of its oval stay on the ground, off the shore.
        const glm::vec3 s = c->LocalScale();
        // Positions count from the middle of the ground, so the limit is half its width: with x
        // from -15 to 15, a patch's centre plus half its size may reach 15.
        EXPECT_LE(std::abs(c->LocalPosition().x) + s.x * 0.5f,
                  (level.groundX.y - level.groundX.x) * 0.5f + 1e-4f);
        EXPECT_LE(std::abs(c->LocalPosition().z) + s.z * 0.5f,
                  (level.groundZ.y - level.groundZ.x) * 0.5f + 1e-4f);
        EXPECT_GT(c->LocalPosition().y, 0.0f) << "over the grass";
        EXPECT_LT(c->LocalPosition().y, 0.02f) << "under the enemy land's paint";
    }
    GameObject::Destroy(ground);
    return out;
}

TEST(GroundDetail, AMeadowThatLooksTheSameEveryTimeAndNoneUnderHexTiles) {
    Engine engine;
    LevelData level;
    level.groundX = {-15, 15};
    level.groundZ = {0, 60};
    const std::vector<glm::vec3> first = Patches(level);
    // An area of 30 * 60 = 1800 times the density, cut down to a whole number.
    EXPECT_EQ(static_cast<int>(first.size()), static_cast<int>(30 * 60 * GroundDetail::kPatchesPerArea));
    EXPECT_EQ(Patches(level), first) << "seeded from the map: the same level, the same patches";

    level.groundX = {-18, 18};
    EXPECT_NE(Patches(level), first) << "another map, another meadow";

    level.hexGround = HexGroundData{};
    EXPECT_TRUE(Patches(level).empty());
}

}  // namespace
}  // namespace fl
