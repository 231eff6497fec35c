/*
 * Checks that the layer masks agree with the engine's table of layer names and that the opponent
 * mask is chosen by side. The expected bits are worked out from the names, so renumbering the
 * layers leaves the test valid.
 */
#include "game/command/LayersManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace fl {
namespace {

TEST(LayersManagerTest, MasksFollowTheLayerTableAndOpponentsAreTheOtherSide) {
    Engine engine;
    LayersManager& layers = *LayersManager::Instance();
    EXPECT_EQ(layers.GroundMask(), Layers::Bit(Layers::NameToLayer("Ground")));
    EXPECT_EQ(layers.EnvironmentMask(), Layers::Bit(Layers::NameToLayer("Environment")));
    EXPECT_EQ(layers.PlayerUnitMask(), Layers::Bit(Layers::NameToLayer("Player")));
    EXPECT_EQ(layers.EnemyUnitMask(), Layers::Bit(Layers::NameToLayer("Enemy")));
    // Despite its name this is a mask with one bit set, not a layer index.
    EXPECT_EQ(layers.ResourcesLayer(), Layers::Bit(Layers::NameToLayer("Resources")));
    EXPECT_EQ(layers.TileMask(), Layers::Bit(Layers::NameToLayer("Tile")));
    EXPECT_NE(layers.LocalAvoidanceMask() & layers.PlayerUnitMask(), 0u);
    EXPECT_NE(layers.ResourcesObstaclesMask() & Layers::GetMask({"ResourceObstacles"}), 0u);
    EXPECT_EQ(layers.ResourcesObstaclesMask() & layers.GroundMask(), 0u);  // pieces land on the ground
    EXPECT_EQ(layers.OpponentMask(false), layers.EnemyUnitMask());
    EXPECT_EQ(layers.OpponentMask(true), layers.PlayerUnitMask());
    // Changing the mask afterwards shows that OpponentMask reads the current value and not one
    // stored earlier.
    layers.SetEnemyUnitMask(1u << 20);
    EXPECT_EQ(layers.OpponentMask(false), 1u << 20);
}

}  // namespace
}  // namespace fl
