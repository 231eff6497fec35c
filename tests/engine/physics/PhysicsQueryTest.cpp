/*
 * Checks the physics queries and collider shapes against positions worked out by hand. Each test
 * places bodies, mostly through Make or Ball, and then asks PhysicsWorld directly, usually without
 * running a frame, so changes to size, layer, position or enabled state have to show up in the
 * very next query. Queries filter by layer mask and write into buffers owned by the caller, whose
 * length limits the number of results. The fixture owns the engine, so each test gets a new one.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

constexpr int kTargetLayer = 8;
constexpr int kOtherLayer = 9;
const uint32_t kTargetMask = Layers::Bit(kTargetLayer);

class PhysicsQueryTest : public ::testing::Test {
  protected:
    template <class T>
    T* Make(const glm::vec3& position, int layer = kTargetLayer, const char* name = "body") {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        return go->AddComponent<T>();
    }
    SphereCollider* Ball(const glm::vec3& position, float radius = 0.5f, int layer = kTargetLayer) {
        auto* s = Make<SphereCollider>(position, layer);
        s->SetRadius(radius);
        return s;
    }
    PhysicsWorld& World() { return PhysicsWorld::Get(); }

    Engine engine_;
};

// Each query kind, asked the same question about one body straight ahead of the origin.
struct QueryKind {
    const char* name;
    // Returns the first collider found, or null when the query finds nothing, so all kinds can be
    // compared in the same way.
    std::function<Collider*(PhysicsWorld&, uint32_t)> ask;
};

// All five are aimed at a body at (0, 0, 5). The ray is captured by value because the returned
// functions outlive this call.
std::vector<QueryKind> QueryKinds() {
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
    return {
        {"ray",
         [=](PhysicsWorld& w, uint32_t m) -> Collider* {
             PhysicsHit h;
             return w.Raycast(forward, h, 20.0f, m) ? h.collider : nullptr;
         }},
        {"sphere cast",
         [=](PhysicsWorld& w, uint32_t m) -> Collider* {
             PhysicsHit h;
             return w.SphereCast(forward, 0.25f, h, 20.0f, m) ? h.collider : nullptr;
         }},
        {"sphere cast all",
         [=](PhysicsWorld& w, uint32_t m) -> Collider* {
             std::array<PhysicsHit, 4> h;
             return w.SphereCastAll(forward, 0.25f, h, 20.0f, m) > 0 ? h[0].collider : nullptr;
         }},
        {"sphere overlap",
         [](PhysicsWorld& w, uint32_t m) -> Collider* {
             std::array<Collider*, 4> r{};
             return w.OverlapSphere({0, 0, 5}, 1.0f, r, m) > 0 ? r[0] : nullptr;
         }},
        {"box overlap",
         [](PhysicsWorld& w, uint32_t m) -> Collider* {
             std::array<Collider*, 4> r{};
             return w.OverlapBox({0, 0, 4}, {0.5f, 0.5f, 1.0f}, glm::quat(1, 0, 0, 0), r, m) > 0 ? r[0]
                                                                                                 : nullptr;
         }},
    };
}

// The steps build on each other: enabling and activity are restored, while the layer change stays,
// so later queries use the other layer's mask.
TEST_F(PhysicsQueryTest, EveryQueryHonoursMaskEnableAndLayerChanges) {
    for (const QueryKind& q : QueryKinds()) {
        SCOPED_TRACE(q.name);
        SphereCollider* target = Ball({0, 0, 5});
        EXPECT_EQ(q.ask(World(), kTargetMask), target);
        EXPECT_EQ(q.ask(World(), Layers::Bit(kOtherLayer)), nullptr) << "another layer's mask";

        target->SetEnabled(false);
        EXPECT_EQ(q.ask(World(), kTargetMask), nullptr) << "disabled collider";
        target->SetEnabled(true);
        EXPECT_EQ(q.ask(World(), kTargetMask), target) << "re-enabled collider";

        target->gameObject()->SetActive(false);
        EXPECT_EQ(q.ask(World(), kTargetMask), nullptr) << "inactive object";
        target->gameObject()->SetActive(true);

        target->gameObject()->SetLayer(kOtherLayer);
        EXPECT_EQ(q.ask(World(), kTargetMask), nullptr) << "moved off the masked layer";
        EXPECT_EQ(q.ask(World(), Layers::Bit(kOtherLayer)), target) << "moved onto the other layer";

        target->transform().SetPosition({30, 0, 5});
        EXPECT_EQ(q.ask(World(), Layers::Bit(kOtherLayer)), nullptr) << "moved out of the way";
        GameObject::Destroy(target->gameObject());
        // A frame of zero length is enough to carry out the destroy, and leaves the next query
        // kind without this body.
        engine_.Frame(0.0f);
        EXPECT_EQ(q.ask(World(), PhysicsWorld::AllLayers), nullptr) << "destroyed";
    }
}

TEST_F(PhysicsQueryTest, ScaleAndCentreChangesReachTheQueries) {
    SphereCollider* ball = Ball({0, 0, 5}, 0.5f);
    PhysicsHit hit;
    ASSERT_TRUE(World().Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 20.0f, kTargetMask));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The radius doubles to 1, so the near side moves from z 4.5 to 4.
    ball->transform().SetLocalScale(glm::vec3(2.0f));
    ASSERT_TRUE(World().Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 20.0f, kTargetMask));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f) << "scaled radius";
    // Scaled by 2, the offset puts the centre at z = 3; with a radius of 1 the hit comes at 2.
    ball->SetCenter({0, 0, -1});  // local offset, scaled with the object
    ASSERT_TRUE(World().Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 20.0f, kTargetMask));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    // World radius 0.25 * 2 = 0.5 round z = 3 gives 2.5.
    ball->SetRadius(0.25f);
    ASSERT_TRUE(World().Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 20.0f, kTargetMask));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, RayHitNamesColliderObjectPointNormalAndDistance) {
    auto* box = Make<BoxCollider>({0, 0, 5});
    box->SetSize({2, 2, 2});
    PhysicsHit hit;
    ASSERT_TRUE(World().Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 20.0f, kTargetMask));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.gameObject, box->gameObject());
    // The cube spans z 4 to 6, so the near face gives point and distance 4 and a normal back
    // towards the ray; a reach of 3.9 stops just short.
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(World().Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 3.9f, kTargetMask)) << "beyond the reach";
}

TEST_F(PhysicsQueryTest, SphereCastAllSortsNearestFirstAndKeepsNearestWhenShort) {
    // Registered far to near so that order of creation cannot pass for order of distance.
    SphereCollider* far = Ball({0, 0, 9});
    SphereCollider* near = Ball({0, 0, 3});
    // Off the axis by 0.3 but still hit, since the ball and cast radii add up to 0.75; contact
    // comes after about 5.3.
    SphereCollider* mid = Ball({0.3f, 0, 6});
    SphereCollider* around = Ball({0, 0, 0}, 1.0f);  // the cast starts inside it
    Ball({0, 0, 30});                                // beyond the reach
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    std::array<PhysicsHit, 10> all;
    ASSERT_EQ(World().SphereCastAll(ray, 0.25f, all, 20.0f, kTargetMask), 3);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, mid);
    EXPECT_EQ(all[2].collider, far);
    // The distance is how far the cast sphere's centre travels: 3 less both radii, 2.25. The
    // contact point is on the ball, at z 2.5.
    EXPECT_NEAR(all[0].distance, 3.0f - 0.5f - 0.25f, 1e-2f);
    EXPECT_NEAR(all[0].point.z, 2.5f, 1e-2f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(all[i].collider, around);

    std::array<PhysicsHit, 2> two;
    ASSERT_EQ(World().SphereCastAll(ray, 0.25f, two, 20.0f, kTargetMask), 2);
    EXPECT_EQ(two[0].collider, near);
    EXPECT_EQ(two[1].collider, mid);

    PhysicsHit first;
    ASSERT_TRUE(World().SphereCast(ray, 0.25f, first, 20.0f, kTargetMask));
    EXPECT_EQ(first.collider, near);
}

TEST_F(PhysicsQueryTest, OverlapsSortNearestFirstAndKeepNearestWhenShort) {
    // Created out of order: the distances are 2 for b, 1 for a and 2.5 for c, while the ball at 5
    // reaches in only to 4.75.
    SphereCollider* b = Ball({2, 0, 0}, 0.25f);
    SphereCollider* a = Ball({1, 0, 0}, 0.25f);
    SphereCollider* c = Ball({0, 0, 2.5f}, 0.25f);
    Ball({5, 0, 0}, 0.25f);  // outside
    std::array<Collider*, 2> two{};
    ASSERT_EQ(World().OverlapSphere({0, 0, 0}, 3.0f, two, kTargetMask), 2);
    EXPECT_EQ(two[0], a);
    EXPECT_EQ(two[1], b);
    std::array<Collider*, 8> all{};
    ASSERT_EQ(World().OverlapSphere({0, 0, 0}, 3.0f, all, kTargetMask), 3);
    EXPECT_EQ(all[2], c);
}

TEST_F(PhysicsQueryTest, BoxOverlapFollowsItsOrientation) {
    // A box long in X and thin in Z; a body 1.5 ahead on Z is only inside once the box is turned.
    SphereCollider* ahead = Ball({0, 0, 1.5f}, 0.2f);
    const glm::vec3 half(2.0f, 0.5f, 0.1f);
    std::array<Collider*, 4> r{};
    // Unturned, the box reaches only z 0.1 while the ball begins at 1.3; a quarter turn about Y
    // swings the half length of 2 onto Z.
    EXPECT_EQ(World().OverlapBox({0, 0, 0}, half, glm::quat(1, 0, 0, 0), r, kTargetMask), 0);
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    ASSERT_EQ(World().OverlapBox({0, 0, 0}, half, quarterTurn, r, kTargetMask), 1);
    EXPECT_EQ(r[0], ahead);

    // The collider's own orientation counts too: a long thin box turned into the query's way.
    auto* bar = Make<BoxCollider>({3, 0, 0});
    bar->SetSize({0.2f, 1, 6});
    // The query box covers x 2.7 to 3.3 and z 2.2 to 2.8. The bar reaches z 3 as built; after its
    // turn it lies along X and reaches only z 0.1.
    EXPECT_EQ(World().OverlapBox({3, 0, 2.5f}, glm::vec3(0.3f), glm::quat(1, 0, 0, 0), r, kTargetMask), 1);
    bar->transform().SetRotation(quarterTurn);
    EXPECT_EQ(World().OverlapBox({3, 0, 2.5f}, glm::vec3(0.3f), glm::quat(1, 0, 0, 0), r, kTargetMask), 0);
}

TEST_F(PhysicsQueryTest, ClosestPointOfEachShape) {
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    auto* box = Make<BoxCollider>({10, 0, 0});
    box->SetSize({4, 2, 2});  // turned a quarter, it spans x 9..11 and z -2..2
    box->transform().SetRotation(quarterTurn);
    auto* sphere = Make<SphereCollider>({0, 0, 10});
    sphere->SetRadius(0.5f);
    // The largest axis of an uneven scale decides: 0.5 * 4.
    sphere->transform().SetLocalScale({1, 4, 1});  // world radius 2
    auto* capsule = Make<CapsuleCollider>({-10, 0, 0});
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);  // caps centred at y ±1.5
    // The offset moves the whole capsule up by 1. Height includes the caps, so it now spans y -1
    // to 3, with cap centres at -0.5 and 2.5.
    capsule->SetCenter({0, 1, 0});

    struct Case {
        const char* name;
        Collider* collider;
        glm::vec3 query;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"box, beside a turned face", box, {10, 0, 5}, {10, 0, 2}},
        {"box, off a corner", box, {13, 3, 3}, {11, 1, 2}},
        {"box, inside", box, {10.5f, 0, 1}, {10.5f, 0, 1}},
        {"sphere, scaled radius", sphere, {0, 0, 20}, {0, 0, 12}},
        {"sphere, inside", sphere, {1, 0, 10}, {1, 0, 10}},
        {"capsule, beside the shaft", capsule, {-12, 1, 0}, {-10.5f, 1, 0}},
        {"capsule, above the top cap", capsule, {-10, 9, 0}, {-10, 3, 0}},
        {"capsule, below the offset bottom cap", capsule, {-10, -9, 0}, {-10, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A point already inside comes back unchanged, as the two inside cases show. Off a corner
        // each axis is clamped to the turned box's span, so (13, 3, 3) becomes (11, 1, 2).
        const glm::vec3 p = c.collider->ClosestPoint(c.query);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    }
}

TEST_F(PhysicsQueryTest, MeshColliderIsHitAndMalformedMeshIsRefused) {
    auto* ground = Make<MeshCollider>({0, -1, 0});
    ASSERT_TRUE(
        ground->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3}, "ground"));
    PhysicsHit hit;
    ASSERT_TRUE(World().Raycast({{1, 5, 1}, {0, -1, 0}}, hit, 20.0f, kTargetMask));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.point.y, -1.0f, 1e-3f);
    const glm::vec3 p = ground->ClosestPoint({1, 3, 2});
    EXPECT_NEAR(glm::length(p - glm::vec3(1, -1, 2)), 0.0f, 1e-4f);

    test::LogCapture log;
    // Index 2 has no vertex in a list of two. SetMesh then returns false, logs the mesh name and
    // leaves the collider empty instead of keeping the old ground, unlike the numeric setters
    // tested below.
    EXPECT_FALSE(ground->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}, "broken.mesh"));
    EXPECT_TRUE(log.Contains("broken.mesh"));
    EXPECT_FALSE(World().Raycast({{1, 5, 1}, {0, -1, 0}}, hit, 20.0f, kTargetMask))
        << "refused mesh is empty";
}

TEST_F(PhysicsQueryTest, CollidersOfObjectsThatNeverMovedHaveTheirFullSize) {
    // Neither object's transform is ever touched: their shapes must still be built at scale 1.
    GameObject* wall = GameObject::Create("wall");
    wall->SetLayer(kTargetLayer);
    wall->AddComponent<BoxCollider>()->SetSize({40, 2, 40});
    GameObject* ball = GameObject::Create("ball");
    ball->SetLayer(kOtherLayer);
    ball->AddComponent<SphereCollider>()->SetRadius(5.0f);
    std::array<Collider*, 2> found{};
    // The wall's edge is at x = 20 and the ball's top at y = 5, so both small spheres touch only
    // if the shapes have their full size. Separate layers keep the two overlapping bodies apart in
    // the results.
    EXPECT_EQ(World().OverlapSphere({19.9f, 0, 0}, 0.3f, found, kTargetMask), 1);
    EXPECT_EQ(World().OverlapSphere({0, 5.1f, 0}, 0.3f, found, Layers::Bit(kOtherLayer)), 1);
    PhysicsHit hit;
    ASSERT_TRUE(World().Raycast({{10, 10, 0}, {0, -1, 0}}, hit, 100.0f, kTargetMask));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, BadQueryInputFindsNothing) {
    // A ball at the origin that valid queries would hit, so an empty result comes from the bad
    // input.
    Ball({0, 0, 0}, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PhysicsHit hit;
    std::array<PhysicsHit, 2> hits;
    std::array<Collider*, 2> cols{};
    EXPECT_FALSE(World().Raycast({{nan, 0, -5}, {0, 0, 1}}, hit));
    EXPECT_FALSE(World().Raycast({{0, 0, -5}, {0, 0, 0}}, hit)) << "no direction";
    EXPECT_FALSE(World().Raycast({{0, 0, -5}, {0, 0, 1}}, hit, -1.0f));
    EXPECT_EQ(World().SphereCastAll({{0, 0, -5}, {0, 0, 1}}, nan, hits), 0);
    EXPECT_EQ(World().SphereCastAll({{0, 0, -5}, {0, 0, 1}}, 0.1f, std::span<PhysicsHit>()), 0);
    EXPECT_EQ(World().OverlapSphere({0, nan, 0}, 1.0f, cols), 0);
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, -1.0f, cols), 0);
    EXPECT_EQ(World().OverlapBox({0, 0, 0}, {nan, 1, 1}, glm::quat(1, 0, 0, 0), cols), 0);
    // Unbounded reach is fine.
    EXPECT_TRUE(World().Raycast({{0, 0, -5}, {0, 0, 2}}, hit, std::numeric_limits<float>::infinity()));
    // The direction has length 2, yet the distance is in world units: 5 less the radius of 1.
    // Counted in lengths of the direction it would come out as 2.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f) << "direction is normalised";
}

// A size that is not a number never reaches Bullet: each setter keeps the value it had.
TEST_F(PhysicsQueryTest, SettersKeepTheirValueWhenGivenNoNumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SphereCollider* ball = Ball({0, 0, 5}, 0.5f);
    ball->SetRadius(nan);
    ball->SetCenter({0, inf, 0});
    auto* box = Make<BoxCollider>({0, 0, 10}, kOtherLayer);
    box->SetSize({1, 1, 1});
    box->SetSize({1, nan, 1});
    auto* capsule = Make<CapsuleCollider>({0, 0, 15}, kOtherLayer);
    capsule->SetRadius(-inf);
    capsule->SetHeight(nan);
    EXPECT_EQ(ball->Radius(), 0.5f);
    EXPECT_EQ(ball->Center(), glm::vec3(0.0f));
    EXPECT_EQ(box->Size(), glm::vec3(1.0f));
    // No valid size was ever given to the capsule, so these are the values it was created with.
    EXPECT_EQ(capsule->Radius(), 0.5f);
    EXPECT_EQ(capsule->Height(), 2.0f);
    PhysicsHit hit;
    // All layers are asked and the box and capsule stand behind the ball, so the ray must still
    // find the nearest body at its old size.
    ASSERT_TRUE(World().Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 20.0f, PhysicsWorld::AllLayers));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace fl
