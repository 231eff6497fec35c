/*
 * Runs agents over small navmesh scenes and checks what scanning, path requests and local
 * avoidance do to their positions. A typical test builds walls, calls Scan, places walkers, sends
 * them off through Send, then steps the engine at 60 Hz until a condition holds. Scan comes after
 * the walls because it cuts the obstacles out as they stand at that moment; a later wall needs
 * another Scan. Walkers are observed through their transforms and through flags such as InCrowd,
 * PathPending and ReachedDestination, so the checks cover the written positions as well as the
 * agent's own state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NavTestScene.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

using test::NavTestScene;

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Holds for an unturned wall centred on the origin, given its half sizes: a 12 by 1 wall is asked
// for as 6 and 0.5. Points exactly on a face count as outside.
bool InsideWall(const glm::vec3& p, float halfX, float halfZ) {
    return std::abs(p.x) < halfX && std::abs(p.z) < halfZ;
}

// Every case scans successfully first and only then spoils one setting, so the later checks show
// that a failed Scan also drops the navmesh that was already there.
TEST(NavScanTest, ScanThatCannotBuildIsAnErrorAndLeavesNoNavmesh) {
    struct Case {
        const char* name;
        std::function<void(NavSettings&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"no walkable layer", [](NavSettings& s) { s.walkableMask = 0; }, "walkable"},
        {"zero cell size", [](NavSettings& s) { s.cellSize = 0.0f; }, "out of range"},
        {"negative radius", [](NavSettings& s) { s.agentRadius = -1.0f; }, "out of range"},
        {"no crowd room", [](NavSettings& s) { s.maxAgents = 0; }, "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavTestScene scene;
        ASSERT_TRUE(scene.Nav().Scan());
        NavAgent* agent = scene.Walker({0, 0, 0});
        NavSettings s = scene.Nav().Settings();
        c.spoil(s);
        scene.Nav().SetSettings(s);
        test::LogCapture log;
        EXPECT_FALSE(scene.Nav().Scan());
        EXPECT_FALSE(scene.Nav().HasNavmesh());
        EXPECT_TRUE(log.Contains(c.message));
        glm::vec3 p;
        EXPECT_FALSE(scene.Nav().NearestPoint({0, 0, 0}, p));
        scene.Send(agent, {3, 0, 3});  // without a navmesh the agent simply stays
        scene.engine.RunFrames(5);
        EXPECT_FALSE(agent->InCrowd());
        EXPECT_FALSE(agent->ReachedDestination());
    }
}

TEST(NavScanTest, ObstaclesAreCutOutWithTheAgentRadiusAndOffMeshPointsSnapToTheNearest) {
    NavTestScene scene(30.0f);
    scene.Wall({0, 1, 0}, {4, 2, 4});
    scene.Wall({-8, 1, 8}, {8, 2, 0.5f}, 30.0f);  // turned: its long axis points to (cos 30°, 0, -sin 30°)
    GameObject* post = GameObject::Create("post");
    post->SetLayer(NavTestScene::ObstacleLayer);
    post->transform().SetPosition({8, 1, -8});
    post->AddComponent<SphereCollider>()->SetRadius(1.0f);
    ASSERT_TRUE(scene.Nav().Scan());
    EXPECT_EQ(scene.Nav().ObstacleCount(), 3);
    const float radius = scene.Nav().Settings().agentRadius;
    glm::vec3 p;
    ASSERT_TRUE(scene.Nav().NearestPoint({0, 0, 0}, p));
    // The origin is the centre of a 4 by 4 wall, so the larger of |x| and |z| measures the way out
    // to its square outline: 2 for the face plus the agent radius, with 0.15 of tolerance.
    EXPECT_GE(std::max(std::abs(p.x), std::abs(p.z)), 2.0f + radius - 0.15f)
        << "the navmesh keeps an agent's radius from the wall";
    EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 3.0f) << "nearest point is just outside";

    // Along the turned wall's axis the ground is cut; its mirror image across the wall's centre line is not.
    const glm::vec3 centre(-8, 0, 8);
    // Three units out along the turned axis gives about (-5.4, 0, 6.5), within the wall's half
    // length of 4. The mirrored point (-5.4, 0, 9.5) lies about 2.6 from the axis, so a wall
    // turned the wrong way would swap the two results.
    const glm::vec3 alongAxis = centre + 3.0f * glm::vec3(std::cos(glm::radians(30.0f)), 0, -0.5f);
    const glm::vec3 mirrored = centre + 3.0f * glm::vec3(std::cos(glm::radians(30.0f)), 0, 0.5f);
    ASSERT_TRUE(scene.Nav().NearestPoint(alongAxis, p));
    EXPECT_GT(Flat(p, alongAxis), 0.25f + radius - 0.15f);
    ASSERT_TRUE(scene.Nav().NearestPoint(mirrored, p));
    EXPECT_LT(Flat(p, mirrored), 0.05f);

    ASSERT_TRUE(scene.Nav().NearestPoint({8, 0, -8}, p));
    EXPECT_GT(Flat(p, {8, 0, -8}), 1.0f + radius - 0.15f) << "a sphere is cut out as a round post";
    EXPECT_LT(Flat(p, {8, 0, -8}), 1.0f + radius + 0.5f);
}

TEST(NavScanTest, ManyObstaclesAreAllCutOutAndCapacityOverflowIsLogged) {
    NavTestScene scene(30.0f);
    // More pillars than the tile cache takes requests in one go.
    for (int i = 0; i < 90; ++i)
        scene.Wall(
            {-13.0f + static_cast<float>(i % 10) * 2.5f, 1, -11.0f + static_cast<float>(i / 10) * 2.5f},
            {0.5f, 2, 0.5f});
    ASSERT_TRUE(scene.Nav().Scan());
    EXPECT_EQ(scene.Nav().ObstacleCount(), 90);
    glm::vec3 p;
    // Pillar 89 sits in column 9 of row 8, at (9.5, 9). Its half width is 0.25, so a nearest point
    // more than 0.4 away shows a margin round the pillar as well.
    ASSERT_TRUE(scene.Nav().NearestPoint({-13.0f + 9 * 2.5f, 0, -11.0f + 8 * 2.5f}, p));
    EXPECT_GT(Flat(p, {-13.0f + 9 * 2.5f, 0, -11.0f + 8 * 2.5f}), 0.4f) << "the last pillar is cut out too";

    NavSettings few = scene.Nav().Settings();
    few.maxObstacles = 40;
    scene.Nav().SetSettings(few);
    test::LogCapture log;
    ASSERT_TRUE(scene.Nav().Scan());
    EXPECT_EQ(scene.Nav().ObstacleCount(), 40);
    EXPECT_TRUE(log.Contains("at most 40 obstacles"));
}

TEST(CrowdTest, AgentWalksRoundAnObstacleAndArrivesOnce) {
    NavTestScene scene;
    scene.Wall({0, 1, 0}, {12, 2, 1});
    ASSERT_TRUE(scene.Nav().Scan());
    NavAgent* agent = scene.Walker({0, 0, -5});
    const glm::vec3 goal(0, 0, 5);
    scene.Send(agent, goal);

    int arrivals = 0;
    float widest = 0.0f;
    bool crossedWall = false;
    bool facedTravel = false;
    for (int frame = 0; frame < 900; ++frame) {
        scene.engine.Frame(1.0f / 60.0f);
        const glm::vec3 p = agent->transform().Position();
        widest = std::max(widest, std::abs(p.x));
        crossedWall = crossedWall || InsideWall(p, 6.0f, 0.5f);
        const glm::vec3 v = agent->Velocity();
        // The speed test comes first because normalizing a zero velocity gives no usable
        // direction. A dot product above 0.95 means facing within about 18 degrees of travel.
        if (glm::length(v) > 1.0f && glm::dot(glm::normalize(v), agent->transform().Forward()) > 0.95f)
            facedTravel = true;
        // Clearing the path after the first arrival makes this condition false from then on, which
        // is how the count stays at one over the rest of the 900 frames.
        if (agent->HasPath() && !agent->PathPending() && agent->ReachedDestination()) {
            ++arrivals;
            agent->SetCanRotate(false);
            agent->ClearPath();
            agent->SetStopped(true);
        }
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(crossedWall);
    EXPECT_GT(widest, 6.0f) << "went round the end of the wall";
    EXPECT_LT(Flat(agent->transform().Position(), goal), 0.3f);
    EXPECT_TRUE(facedTravel) << "turned to its velocity while walking";
    EXPECT_LT(glm::length(agent->Velocity()), 0.05f) << "stands once stopped";
}

TEST(CrowdTest, PendingPathHoldsArrivalBackAndFarGoalsSnapToTheNavmesh) {
    NavTestScene scene;
    scene.Wall({0, 1, 4}, {8, 2, 2});
    ASSERT_TRUE(scene.Nav().Scan());
    NavAgent* agent = scene.Walker({0, 0, -4});
    scene.Send(agent, {0, 0, -4});  // where it already stands
    scene.engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(agent->ReachedDestination());

    scene.Send(agent, {0, 0, 8});  // behind the wall: a real search
    // Checked before any frame has run: the request alone must raise PathPending and withdraw the
    // arrival reported a moment ago.
    EXPECT_TRUE(agent->PathPending());
    EXPECT_FALSE(agent->ReachedDestination()) << "arrival waits for the new path";
    ASSERT_TRUE(scene.RunUntil([&] { return !agent->PathPending() && agent->ReachedDestination(); }));

    // The wall spans z 3 to 5, so 4.5 is 0.5 from its back and 1.5 from its front; the nearest
    // walkable point lies behind it.
    scene.Send(agent, {0, 0, 4.5f});  // inside the wall, near its back: off the navmesh
    ASSERT_TRUE(scene.RunUntil([&] { return !agent->PathPending() && agent->ReachedDestination(); }));
    const glm::vec3 p = agent->transform().Position();
    EXPECT_GT(p.z, 5.0f) << "stopped at the wall's back";
    EXPECT_LT(p.z, 6.5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f) << "stands on the ground";
}

TEST(CrowdTest, RescanAfterANewObstacleReroutesWalkingAgents) {
    NavTestScene scene;
    ASSERT_TRUE(scene.Nav().Scan());
    NavAgent* agent = scene.Walker({0, 0, -8});
    scene.Send(agent, {0, 0, 8});
    scene.engine.RunFrames(20);
    ASSERT_LT(agent->transform().Position().z, -1.0f);

    scene.Wall({0, 1, 0}, {12, 2, 1});
    ASSERT_TRUE(scene.Nav().Scan());
    EXPECT_EQ(scene.Nav().ObstacleCount(), 1);
    bool crossedWall = false;
    // No new destination is sent after the rescan: the agent has to find the way round from the
    // goal it already holds.
    ASSERT_TRUE(scene.RunUntil([&] {
        crossedWall = crossedWall || InsideWall(agent->transform().Position(), 6.0f, 0.5f);
        return agent->ReachedDestination();
    }));
    EXPECT_FALSE(crossedWall);

    // Taking the wall away again opens the straight way.
    GameObject::Destroy(scene.Wall({0, 1, 4}, {12, 2, 1})->gameObject());
    // Destroy takes effect at the end of a frame, so one has to run before Scan. The count of 1 is
    // the first wall, which still stands.
    scene.engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(scene.Nav().Scan());
    EXPECT_EQ(scene.Nav().ObstacleCount(), 1);
}

// A column of walkers heads straight through the spot of a standing agent.
struct StanderCase {
    const char* name;
    bool standerAvoiding;
    bool standerLocked;
    bool walkersAvoiding;
    // True only for the stander that avoids but is not locked, among walkers that do not avoid.
    bool expectPushed;
};

TEST(CrowdTest, LockedAgentHoldsItsPlaceWhileTheCrowdSteersRound) {
    const StanderCase cases[] = {
        {"locked, walkers avoiding", true, true, true, false},
        {"locked, walkers ploughing on", true, true, false, false},
        {"unlocked, walkers ploughing on", true, false, false, true},
        {"avoidance disabled, walkers avoiding", false, false, true, false},
    };
    for (const StanderCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavTestScene scene(30.0f);
        ASSERT_TRUE(scene.Nav().Scan());
        NavAgent* stander = scene.Walker({0, 0, 0}, c.standerAvoiding, 0.5f);
        stander->Avoidance()->SetLocked(c.standerLocked);
        scene.engine.Frame(1.0f / 60.0f);
        const glm::vec3 start = stander->transform().Position();
        std::vector<NavAgent*> crowd;
        for (int i = 0; i < 8; ++i) {
            // Alternates between -0.1 and 0.1, so the column is lined up almost exactly on the
            // stander; the goals fan out from x -3.5 to 3.5 behind it.
            const float x = static_cast<float>(i % 2) * 0.2f - 0.1f;
            crowd.push_back(scene.Walker({x, 0, -5.0f - static_cast<float>(i)}, c.walkersAvoiding, 0.4f));
            scene.Send(crowd.back(), {static_cast<float>(i) - 3.5f, 0, 8.0f});
        }
        float pushed = 0.0f;
        float closest = 100.0f;
        // Arrival is latched per walker, because one that has arrived could be nudged off its goal
        // by those still coming.
        std::vector<bool> arrived(crowd.size(), false);
        scene.RunUntil(
            [&] {
                pushed = std::max(pushed, Flat(stander->transform().Position(), start));
                for (size_t i = 0; i < crowd.size(); ++i) {
                    closest = std::min(closest, Flat(crowd[i]->transform().Position(), start));
                    if (crowd[i]->ReachedDestination()) arrived[i] = true;
                }
                return std::all_of(arrived.begin(), arrived.end(), [](bool b) { return b; });
            },
            900);
        if (c.expectPushed) {
            EXPECT_GT(pushed, 0.2f);
        } else {
            EXPECT_LT(pushed, 0.01f);
        }
        if (c.standerLocked && c.walkersAvoiding) {
            // Measured between centres, to the stander's starting spot. The radii add up to 0.9,
            // so 0.6 allows some overlap, while a walker passing straight through would come near
            // 0.
            EXPECT_GT(closest, 0.6f) << "the crowd went round, not through";
        }
        EXPECT_EQ(std::count(arrived.begin(), arrived.end(), true), 8) << "the crowd got past";
    }
}

TEST(CrowdTest, FullCrowdIsALoggedErrorAndTheExtraUnitStandsStill) {
    NavTestScene scene(20.0f, 2);
    ASSERT_TRUE(scene.Nav().Scan());
    test::LogCapture log;
    NavAgent* a = scene.Walker({-2, 0, 0});
    NavAgent* b = scene.Walker({0, 0, 0});
    NavAgent* extra = scene.Walker({2, 0, 0}, true, 0.4f, "third");
    EXPECT_TRUE(a->InCrowd());
    EXPECT_TRUE(b->InCrowd());
    EXPECT_FALSE(extra->InCrowd());
    EXPECT_EQ(scene.Nav().CrowdAgentCount(), 2);
    EXPECT_TRUE(log.Contains("crowd is full"));
    EXPECT_TRUE(log.Contains("third"));
    for (int i = 0; i < 3; ++i)
        scene.Send(extra, {2, 0, 8});
    EXPECT_EQ(log.Count(Log::Level::Error), 1u) << "logged once, not every request";
    scene.engine.RunFrames(60);
    EXPECT_LT(Flat(extra->transform().Position(), {2, 0, 0}), 1e-4f);
    EXPECT_FALSE(extra->ReachedDestination());
    EXPECT_FALSE(extra->PathPending());

    // A slot that frees up is taken at the next request.
    GameObject::Destroy(a->gameObject());
    scene.engine.Frame(1.0f / 60.0f);
    // The freed slot stays empty until the waiting agent makes a request, so only b is counted
    // here.
    EXPECT_EQ(scene.Nav().CrowdAgentCount(), 1);
    scene.Send(extra, {2, 0, 8});
    EXPECT_TRUE(extra->InCrowd());
    EXPECT_TRUE(scene.RunUntil([&] { return extra->ReachedDestination(); }));
}

// Asking again each frame must not keep the agent from making progress. The goal moves 0.03 a
// frame, or 1.8 units a second, well under the agent's top speed of 5, and stops near x = 3.2, so
// the agent can catch up.
TEST(CrowdTest, FollowerAskingEveryFrameReachesAMovingGoal) {
    NavTestScene scene;
    scene.Wall({0, 1, 0}, {12, 2, 1});
    ASSERT_TRUE(scene.Nav().Scan());
    NavAgent* agent = scene.Walker({-3, 0, -5});
    agent->SetMaxSpeed(5.0f);
    glm::vec3 goal(-4, 0, 5);
    for (int frame = 0; frame < 240; ++frame) {  // the goal drifts along the far side of the wall
        goal.x = -4.0f + static_cast<float>(frame) * 0.03f;
        scene.Send(agent, goal);
        scene.engine.Frame(1.0f / 60.0f);
        EXPECT_FALSE(std::abs(agent->transform().Position().x) < 6.0f &&
                     std::abs(agent->transform().Position().z) < 0.5f);
    }
    ASSERT_TRUE(scene.RunUntil([&] { return agent->ReachedDestination(); }, 600));
    EXPECT_LT(Flat(agent->transform().Position(), goal), 0.3f);
}

TEST(CrowdTest, TransformMovedByOthersTeleportsTheAgent) {
    NavTestScene scene;
    ASSERT_TRUE(scene.Nav().Scan());
    NavAgent* agent = scene.Walker({-5, 0, -5});
    scene.engine.Frame(1.0f / 60.0f);
    agent->transform().SetPosition({5, 0, 5});
    scene.Send(agent, {5, 0, 7});
    scene.engine.RunFrames(3);
    // The two spots are about 14 units apart, far more than 0.05 seconds of walking could cover,
    // so being near the new one means the crowd took over the moved position.
    EXPECT_LT(Flat(agent->transform().Position(), {5, 0, 5}), 0.5f);
    EXPECT_TRUE(scene.RunUntil([&] { return agent->ReachedDestination(); }, 300));
}

}  // namespace
}  // namespace fl
