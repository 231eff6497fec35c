/*
 * Runs the cache's lookups over a small tree of objects and checks which answers are remembered,
 * which are searched afresh and which are dropped. The cache is static and outlives a test, so the
 * fixture clears it before and after each one. Interface and concrete types are both looked up, on
 * an object itself, on its parents, or on both. Destroying is followed by an engine frame before
 * the result is checked.
 */
#include "game/base/ComponentCache.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace fl {
namespace {

// Not a Component itself, so a lookup by this type has to recognise the interface on a component
// that implements it.
class IPlace {
  public:
    virtual ~IPlace() = default;
    virtual int Id() const = 0;
};

class Place : public Component, public IPlace {
  public:
    explicit Place(int id = 0) : id_(id) {}
    int Id() const override { return id_; }

  private:
    int id_;
};

class ComponentCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { ComponentCache::Clear(); }
    // Runs before the fixture's members are destroyed, so the tables are emptied while the engine
    // still exists.
    void TearDown() override { ComponentCache::Clear(); }

    // spot (Place 1) → collider child → grandchild
    GameObject* MakeSpot() {
        spot_ = GameObject::Create("Spot");
        spot_->AddComponent<Place>(1);
        collider_ = GameObject::Create("Collider", spot_);
        grandchild_ = GameObject::Create("Mesh", collider_);
        return spot_;
    }

    Engine engine_;
    GameObject* spot_ = nullptr;
    GameObject* collider_ = nullptr;
    GameObject* grandchild_ = nullptr;
};

TEST_F(ComponentCacheTest, InterfaceOnAChildColliderFindsItsSpot) {
    MakeSpot();
    IPlace* place = ComponentCache::GetCachedComponentThisOrParent<IPlace>(grandchild_);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Id(), 1);
    EXPECT_EQ(ComponentCache::GetCachedParentComponent<IPlace>(collider_), place);
    // The collider has no place of its own. Only the lookups that climb to the parents may find
    // the spot's.
    EXPECT_EQ(ComponentCache::GetCachedComponent<IPlace>(collider_), nullptr);
    EXPECT_EQ(ComponentCache::GetCachedComponentThisOrParent<IPlace>(nullptr), nullptr);
}

TEST_F(ComponentCacheTest, AFailedLookupStaysFailedAndAnEarlierAnswerStays) {
    GameObject* lonely = GameObject::Create("Lonely");
    EXPECT_EQ(ComponentCache::GetCachedComponentThisOrParent<IPlace>(lonely), nullptr);
    lonely->AddComponent<Place>(7);
    // The place added above would be found by a new search, but the earlier failure is remembered.
    // Code that adds components after a lookup has to reckon with this.
    EXPECT_EQ(ComponentCache::GetCachedComponentThisOrParent<IPlace>(lonely), nullptr);
    // Another table searches afresh.
    ASSERT_NE(ComponentCache::GetCachedComponent<IPlace>(lonely), nullptr);

    MakeSpot();
    EXPECT_EQ(ComponentCache::GetCachedComponentThisOrParent<IPlace>(collider_)->Id(), 1);
    collider_->AddComponent<Place>(2);
    // A new search would meet Place 2 on the collider first. The remembered answer from the spot,
    // 1, is returned instead.
    EXPECT_EQ(ComponentCache::GetCachedComponentThisOrParent<IPlace>(collider_)->Id(), 1);
}

TEST_F(ComponentCacheTest, ADestroyedAnswerReadsAsNone) {
    MakeSpot();
    ASSERT_NE(ComponentCache::GetCachedParentComponent<Place>(collider_), nullptr);
    Component::Destroy(spot_->GetComponent<Place>());
    engine_.Frame(0.01f);
    // The table still has an entry for the collider, but its answer is gone, so the lookup must
    // give null and not the old pointer.
    EXPECT_EQ(ComponentCache::GetCachedParentComponent<Place>(collider_), nullptr);
}

TEST_F(ComponentCacheTest, ActiveAndInactiveParentsAreSearchedByTheirOwnTables) {
    MakeSpot();
    spot_->SetActive(false);
    EXPECT_EQ(ComponentCache::GetCachedParentComponent<IPlace>(collider_), nullptr);
    // The lookup above has just failed for the same object and type. If the two lookups shared a
    // table, that failure would be returned here too.
    IPlace* inactive = ComponentCache::GetCachedInactiveParentComponent<IPlace>(collider_);
    ASSERT_NE(inactive, nullptr);
    EXPECT_EQ(inactive->Id(), 1);
}

TEST_F(ComponentCacheTest, ListLookupsKeepOrderAndDropDestroyedMembers) {
    MakeSpot();
    collider_->AddComponent<Place>(2);
    Place* second = collider_->AddComponent<Place>(3);
    auto ids = [](const std::vector<IPlace*>& list) {
        std::vector<int> out;
        for (IPlace* p : list)
            out.push_back(p->Id());
        return out;
    };
    EXPECT_EQ(ids(ComponentCache::GetCachedComponents<IPlace>(collider_)), (std::vector<int>{2, 3}));
    // Nearest object first, and on one object in the order the components were added: the
    // collider's 2 and 3, then the spot's 1.
    EXPECT_EQ(ids(ComponentCache::GetCachedComponentsInParent<IPlace>(grandchild_)),
              (std::vector<int>{2, 3, 1}));
    Component::Destroy(second);
    engine_.Frame(0.01f);
    EXPECT_EQ(ids(ComponentCache::GetCachedComponents<IPlace>(collider_)), (std::vector<int>{2}));
}

TEST_F(ComponentCacheTest, EntriesOfDestroyedObjectsArePurged) {
    MakeSpot();
    ComponentCache::GetCachedComponentThisOrParent<IPlace>(collider_);
    ComponentCache::GetCachedComponentThisOrParent<IPlace>(spot_);
    EXPECT_EQ(ComponentCache::ObjectCount(), 2u);
    // The collider is a child of the spot and goes with it, so one Destroy empties both entries.
    GameObject::Destroy(spot_);
    engine_.Frame(0.01f);
    ComponentCache::PurgeDestroyed();
    EXPECT_EQ(ComponentCache::ObjectCount(), 0u);
    // A long run of short-lived objects keeps the tables bounded without an explicit purge.
    for (int i = 0; i < 2000; ++i) {
        GameObject* temp = GameObject::Create("Temp");
        ComponentCache::GetCachedComponent<IPlace>(temp);
        GameObject::Destroy(temp);
        engine_.Frame(0.01f);
    }
    // 2000 objects were looked up and destroyed, so a count under 600 shows that lookups purge
    // dead entries by themselves from time to time. The bound is loose on purpose: some dead
    // entries may remain between purges.
    EXPECT_LT(ComponentCache::ObjectCount(), 600u);
}

}  // namespace
}  // namespace fl
