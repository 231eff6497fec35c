/*
 * Exercises lazy singletons: access creates a missing instance on an object of its own, keeps the
 * first of several, and gives null while the application is quitting. Each test in the fixture
 * gets a new Engine and a log capture, because the messages written on access are part of what is
 * checked. The quitting flag is static on SingletonBase and would outlive a test, so TearDown
 * clears it.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/base/Singleton.h"
#include "support/LogCapture.h"

namespace fl {

// Counts its OnAwake calls, so a test can tell one initialisation from several.
class TestManager : public Singleton<TestManager> {
  public:
    int awakeCalls = 0;

  protected:
    void OnAwake() override { ++awakeCalls; }
};

namespace {

struct SingletonFixture : ::testing::Test {
    Engine engine;
    test::LogCapture logs;
    void TearDown() override { SingletonBase::SetQuitting(false); }
};

TEST_F(SingletonFixture, MissingInstanceIsCreatedOnANamedPersistentObject) {
    TestManager* m = TestManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->Name(), "(Singleton)TestManager");
    EXPECT_EQ(m->awakeCalls, 1);
    EXPECT_TRUE(m->gameObject()->GetScene()->IsMain());
    EXPECT_TRUE(
        logs.Contains("[Singleton<TestManager>] An instance is needed in the scene and no existing "
                      "instances were found, so a new instance will be created."));
    EXPECT_EQ(TestManager::Instance(), m);
    EXPECT_EQ(logs.Lines().size(), 1u) << "the second access uses the cached instance";
}

TEST_F(SingletonFixture, DuplicatesAreDestroyedWithTheCountNamed) {
    TestManager* first = GameObject::Create("a")->AddComponent<TestManager>();
    GameObject::Create("b")->AddComponent<TestManager>();
    GameObject::Create("c")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_TRUE(
        logs.Contains("[Singleton<TestManager>] There should never be more than one Singleton of type "
                      "TestManager in the scene, but 3 were found. The first instance found will be "
                      "used, and all others will be destroyed."));
    // The frame lets the requested destructions finish before the survivors are counted.
    engine.Frame(0.016f);
    EXPECT_EQ(FindObjectsOfType<TestManager>().size(), 1u);
}

TEST_F(SingletonFixture, NothingAfterQuitAndANewOneAfterTheOldIsDestroyed) {
    TestManager* m = TestManager::Instance();
    GameObject::Destroy(m->gameObject());
    engine.Frame(0.016f);
    TestManager* again = TestManager::Instance();
    // Only non-null is asked for: the new instance could be given the old one's address, so
    // comparing it with m would prove nothing.
    ASSERT_NE(again, nullptr) << "a destroyed instance must not be handed out";
    SingletonBase::SetQuitting(true);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_TRUE(
        logs.Contains("[Singleton<TestManager>] Instance will not be returned because the application is "
                      "quitting."));
}

TEST_F(SingletonFixture, RawSingletonCreatesOnce) {
    // A local type gives this test its own SingletonRaw instantiation, so the 9 written below
    // cannot reach another test.
    struct Plain {
        int value = 3;
    };
    Plain& a = SingletonRaw<Plain>::Instance();
    a.value = 9;
    EXPECT_EQ(SingletonRaw<Plain>::Instance().value, 9);
}

}  // namespace
}  // namespace fl
