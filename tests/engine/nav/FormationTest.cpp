/*
 * Checks that FormationPacked turns a group of positions into one target per unit, spaced by a
 * clearance and gathered round a destination. The plain tests call it without a navmesh; the
 * obstacle test passes a scanned one and verifies each target against NearestPoint. Spacing is
 * checked pair by pair, because it has to hold between any two units and not just between
 * neighbours in the list.
 */
#include <gtest/gtest.h>

#include "NavTestScene.h"

namespace fl {
namespace {

using test::NavTestScene;

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A group standing in a row along X, some way from the destination.
std::vector<glm::vec3> Row(int n) {
    // Units stand 0.8 apart from x = -10, so the list runs from left to right, which the order
    // check relies on.
    std::vector<glm::vec3> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(-10.0f + static_cast<float>(i) * 0.8f, 0, -12.0f);
    return out;
}

void ExpectPacked(const std::vector<glm::vec3>& targets, size_t n, const glm::vec3& destination,
                  float clearance) {
    ASSERT_EQ(targets.size(), n);
    float spread = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        spread = std::max(spread, Flat(targets[i], destination));
        for (size_t j = i + 1; j < n; ++j)
            EXPECT_GE(Flat(targets[i], targets[j]), clearance) << i << " and " << j;
    }
    // Packed: no further out than a disc holding n circles of the clearance would need, with slack.
    const float packedRadius = clearance * (std::sqrt(static_cast<float>(n)) * 0.6f + 1.5f);
    // For 40 units at 0.55 clearance the limit is 0.55 * (6.32 * 0.6 + 1.5), about 2.9; the
    // constant part leaves room for small groups.
    EXPECT_LE(spread, packedRadius);
}

TEST(FormationTest, OneTargetPerUnitAtLeastTheClearanceApartPackedInOrder) {
    const glm::vec3 destination(3, 0, 4);
    const float clearance = 0.55f;
    for (int n : {1, 2, 7, 40}) {
        SCOPED_TRACE(n);
        const std::vector<glm::vec3> group = Row(n);
        const std::vector<glm::vec3> targets = PathUtilities::FormationPacked(group, destination, clearance);
        ExpectPacked(targets, static_cast<size_t>(n), destination, clearance);
        if (n == 1) {
            EXPECT_EQ(targets[0], destination);
        } else {
            // Order: the unit at the row's left end gets a target on the left of the one at its right end.
            EXPECT_LT(targets.front().x, targets.back().x);
        }
    }
}

TEST(FormationTest, TargetsStayOnTheNavmeshBesideAnObstacle) {
    NavTestScene scene(30.0f);
    scene.Wall({0, 1, 1.5f}, {6, 2, 1});  // right beside the destination
    ASSERT_TRUE(scene.Nav().Scan());
    const glm::vec3 destination(0, 0, 0);
    const float clearance = 0.55f;
    for (int n : {1, 2, 7, 40}) {
        SCOPED_TRACE(n);
        const std::vector<glm::vec3> targets =
            PathUtilities::FormationPacked(Row(n), destination, clearance, &scene.Nav());
        // No spread limit is checked here, as the wall occupies z 1 to 2 and can push part of a
        // large group further out.
        ASSERT_EQ(targets.size(), static_cast<size_t>(n));
        for (size_t i = 0; i < targets.size(); ++i) {
            glm::vec3 onMesh;
            ASSERT_TRUE(scene.Nav().NearestPoint(targets[i], onMesh, 0.05f)) << "target " << i;
            EXPECT_LT(Flat(onMesh, targets[i]), 1e-3f) << "target " << i;
            for (size_t j = i + 1; j < targets.size(); ++j)
                EXPECT_GE(Flat(targets[i], targets[j]), clearance);
        }
    }
}

TEST(FormationTest, BadClearanceSendsEveryoneToTheDestination) {
    const glm::vec3 destination(1, 0, 1);
    // With no usable clearance the spacing is given up, but every unit still gets a target,
    // exactly on the destination.
    for (float clearance : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const auto targets = PathUtilities::FormationPacked(Row(3), destination, clearance);
        ASSERT_EQ(targets.size(), 3u);
        for (const glm::vec3& t : targets)
            EXPECT_EQ(t, destination);
    }
    EXPECT_TRUE(PathUtilities::FormationPacked({}, destination, 1.0f).empty());
}

}  // namespace
}  // namespace fl
