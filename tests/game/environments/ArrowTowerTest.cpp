/*
 * Builds towers by hand and steps a small world to check how they pick targets, shoot volleys,
 * take damage and drop their reward. The fixture loads a balance table and the player's archer
 * level before a tower is made, because a tower takes its values from both. Fake arrows land in
 * one shared list in the order they were made, so a test can read from it who was shot, for how
 * much and in which volley. Destroyed objects vanish at the end of a frame, hence the single short
 * steps before a check that something is gone.
 */
#include "game/environments/ArrowTower.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcesManager.h"
#include "game/units/Health.h"
#include "game/units/SquadUi.h"
#include "support/BalanceTables.h"
#include "support/EconomyRig.h"
#include "support/FakeFighter.h"

namespace fl {
namespace {

using test::FakeFighter;
constexpr int Wood = 1, Coin = 2;

// An arrow that only remembers where it was sent.
class FakeArrow : public ProjectileBase {
  public:
    // Stores the target and damage in the base class fields, which the tests read back through
    // Target() and Damage(). The arrow is not moved and hurts nobody, so targets stay alive from
    // one volley to the next.
    void Shoot(GameObject* target, int damage) override {
        _target = target;
        _damage = damage;
        ++shots;
    }
    int shots = 0;
};

class ArrowTowerTest : public ::testing::Test {
  protected:
    ArrowTowerTest() {
        // Level 4 is told apart from the others by every value.
        tables_.Load({{"ArrowTowerInfo",
                       "Level,Health,Damage,ArrowsCount,AttackDelay\n"
                       "1,10,1,1,3\n2,20,2,1,3\n3,30,3,2,3\n4,44,5,2,2.5\n"}});
        // With three archer levels added, a tower made at level 1 stands at level 4, the row with
        // 44 health, 5 damage, two arrows and a pause of 2.5 s. Most tests below count on these
        // numbers.
        PlayerData::Instance().ArcherUnitLevel = 3;
        ResourcesManager::Instance();  // pools first, so that only thrown pieces are active
    }

    // A tower at `at` on the enemy's or the player's layer, shooting fake arrows.
    ArrowTower& Make(bool isNpc = true, int level = 1, float radius = 4.0f,
                     std::vector<ResourceCost> reward = {}, const glm::vec3& at = {0, 0, 0}) {
        GameObject* root = GameObject::Create("Tower");
        // The object stays inactive while its parts are added and is switched on after Configure,
        // so the tower does not start up without its setup.
        root->SetActive(false);
        root->SetLayer(Layers::NameToLayer(isNpc ? "Enemy" : "Player"));
        root->transform().SetPosition(at);
        auto* body = root->AddComponent<BoxCollider>();
        body->SetSize({1.4f, 2.2f, 1.4f});
        body->SetCenter({0, 1.1f, 0});
        GameObject* start = GameObject::Create("ProjectileStart", root);
        start->transform().SetLocalPosition({0, 2.6f, 0});
        GameObject* range = GameObject::Create("Range", root);
        GameObject::Create("SquadUi", root)->AddComponent<SquadUi>();
        auto* health = root->AddComponent<Health>();
        ArrowTower::Setup setup;
        setup.level = level;
        setup.isNpc = isNpc;
        setup.detectionRadius = radius;
        setup.reward = std::move(reward);
        // Called by the tower with the spawn point for each arrow. The lambda holds the fixture's
        // address and records raw pointers, so arrows must not be destroyed while a test still
        // reads the list.
        setup.projectileTemplate = [this](const glm::vec3& p) {
            GameObject* go = GameObject::Create("Arrow");
            go->transform().SetPosition(p);
            auto* arrow = go->AddComponent<FakeArrow>();
            arrows_.push_back(arrow);
            return arrow;
        };
        setup.projectileStartPosition = start;
        setup.rangeUi = range;
        setup.collider = body;
        auto* tower = root->AddComponent<ArrowTower>();
        tower->Configure(std::move(setup));
        root->SetActive(true);
        EXPECT_EQ(tower->GetHealthComponent(), health);
        return *tower;
    }
    // A fighter with one body collider, on the player's side unless told.
    FakeFighter* Fighter(const glm::vec3& at, bool npc = false) {
        GameObject* go = GameObject::Create("Fighter");
        // The layer and the Npc flag are set from the same argument so that both tell the same
        // side.
        go->SetLayer(Layers::NameToLayer(npc ? "Enemy" : "Player"));
        go->transform().SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        auto* f = go->AddComponent<FakeFighter>();
        f->Npc = npc;
        return f;
    }
    std::vector<GameObject*> Targets() const {
        std::vector<GameObject*> out;
        for (const FakeArrow* a : arrows_)
            out.push_back(a->Target());
        return out;
    }
    // Sorted, so that a comparison does not depend on the order in which the pieces are found.
    static std::vector<int> Amounts(int id) {
        std::vector<int> out;
        for (Resource* r : test::EconomyRig::ActivePieces(id))
            out.push_back(r->Capacity());
        std::sort(out.begin(), out.end());
        return out;
    }

    test::EconomyRig rig_;
    test::BalanceTables tables_;
    std::vector<FakeArrow*> arrows_;
};

TEST_F(ArrowTowerTest, TheTowerStandsAtItsLevelPlusThePlayersArcherLevel) {
    ArrowTower& tower = Make(true, 1);
    EXPECT_EQ(tower.Level(), 4);
    EXPECT_EQ(tower.GetHealthComponent()->MaximumHealth, 44);
    EXPECT_EQ(tower.GetHealthComponent()->InitialHealth, 44);
    EXPECT_EQ(tower.GetHealthComponent()->CurrentHealth, 44);
    EXPECT_FLOAT_EQ(tower.DelayBetweenAttacks(), 2.5f);
    EXPECT_EQ(tower.ArrowsPerShoot(), 2);
    ASSERT_NE(tower.GetSquadUi(), nullptr);
    EXPECT_EQ(tower.GetSquadUi()->ShownLevel(), 4);
    EXPECT_TRUE(tower.GetSquadUi()->IsNpc());

    // A level the table lacks takes its first row.
    ArrowTower& high = Make(true, 9);
    // 9 + 3 = 12 has no row, so the values come from level 1: 10 health and one arrow. The level
    // itself is still reported as 12.
    EXPECT_EQ(high.Level(), 12);
    EXPECT_EQ(high.GetHealthComponent()->MaximumHealth, 10);
    EXPECT_EQ(high.ArrowsPerShoot(), 1);
}

TEST_F(ArrowTowerTest, EachVolleyShootsTheNearestUnitsInRangeOneArrowEach) {
    ArrowTower& tower = Make();
    // Distances from the tower are 3.0 for this unit, 1.0 for the nearest and about 1.8 for the
    // second, all within the radius of 4. With two arrows a volley this one gets none. The units
    // are not created in order of distance, so creation order cannot pass for nearness.
    FakeFighter* far = Fighter({0, 0, 3.0f});
    FakeFighter* nearest = Fighter({1.0f, 0, 0});
    FakeFighter* second = Fighter({-1.5f, 0, 1.0f});
    Fighter({0, 0, 8.0f});           // outside the circle
    Fighter({0.5f, 0, 0.5f}, true);  // an enemy unit: not the tower's business
    rig_.Step(0.1f);
    ASSERT_EQ(arrows_.size(), 2u);
    EXPECT_EQ(Targets(), (std::vector<GameObject*>{nearest->gameObject(), second->gameObject()}));
    for (FakeArrow* a : arrows_) {
        EXPECT_EQ(a->Damage(), 5);
        EXPECT_EQ(a->shots, 1);
        EXPECT_EQ(a->transform().Position(), glm::vec3(0, 2.6f, 0));
    }
    // The first target of the volley is also the one reported as the opponent.
    EXPECT_EQ(tower.AttackOpponent().Get(), static_cast<IFightingUnit*>(nearest));
    (void)far;

    rig_.Step(2.3f);  // 2.4 s: the pause of 2.5 s is not over
    EXPECT_EQ(arrows_.size(), 2u);
    // The first volley fell within the first 0.1 s, so the next is due by 2.6 s at the latest,
    // which is the total time reached here.
    rig_.Step(0.2f);
    EXPECT_EQ(arrows_.size(), 4u) << "the next volley";
    EXPECT_EQ(arrows_[2]->Target(), nearest->gameObject());
    EXPECT_EQ(arrows_[3]->Target(), second->gameObject());
}

TEST_F(ArrowTowerTest, NoNewVolleyOnceTheUnitsHaveLeftTheCircle) {
    Make();
    std::vector<FakeFighter*> units = {Fighter({1, 0, 0}), Fighter({0, 0, 2})};
    rig_.Step(0.1f);
    ASSERT_EQ(arrows_.size(), 2u);
    for (FakeFighter* u : units)
        u->transform().SetPosition({20, 0, 20});
    // Six seconds cover more than two pauses of 2.5 s, so a tower that kept its old targets would
    // have shot again.
    rig_.Step(6.0f);
    EXPECT_EQ(arrows_.size(), 2u);

    // Back in range: the tower shoots again, within a search period.
    units[0]->transform().SetPosition({1, 0, 1});
    // The pause ran out long ago, so only the search holds the tower back. One unit in range draws
    // one arrow, although the level allows two: 2 + 1 = 3.
    rig_.Step(0.25f);
    EXPECT_EQ(arrows_.size(), 3u);
}

TEST_F(ArrowTowerTest, TargetsThatVanishOrAreNoFightersDrawNoArrow) {
    ArrowTower& tower = Make();
    // The nearest collider belongs to no fighter: it still takes one of the two places.
    GameObject* post = GameObject::Create("Post");
    // The player's layer is what brings the post into the search. Its distance of 0.5 puts it
    // first, the unit at 2 takes the second place, and the fighter at 3 is not moved up to replace
    // the post.
    post->SetLayer(Layers::NameToLayer("Player"));
    post->transform().SetPosition({0.5f, 0, 0});
    post->AddComponent<SphereCollider>()->SetRadius(0.2f);
    FakeFighter* unit = Fighter({2, 0, 0});
    Fighter({3, 0, 0});
    rig_.Step(0.1f);
    ASSERT_EQ(arrows_.size(), 1u);
    EXPECT_EQ(arrows_[0]->Target(), unit->gameObject());
    EXPECT_FALSE(tower.AttackOpponent()) << "the first place is the post's";

    // A target destroyed between the search and the volley is skipped.
    GameObject::Destroy(post);
    rig_.Step(1.0f / 60.0f);
    // The search is called by hand so that the list is known to hold the fighters at 2 and 3
    // before the first of them is destroyed.
    tower.CheckTargets();
    ASSERT_EQ(tower.AttackTargets().size(), 2u);
    GameObject::Destroy(unit->gameObject());
    rig_.Step(1.0f / 60.0f);  // gone at the end of the frame; the tower is still pausing
    ASSERT_EQ(arrows_.size(), 1u);
    // Attack shoots at once, even though the pause is still running, and sets the timer back to
    // the full 2.5 s. The destroyed fighter is skipped, so one arrow is added, not two.
    tower.Attack();
    ASSERT_EQ(arrows_.size(), 2u);
    EXPECT_NE(arrows_[1]->Target(), nullptr);
    EXPECT_FLOAT_EQ(tower.AttackDelayTimer(), 2.5f);
}

TEST_F(ArrowTowerTest, TheRangeMarkerTakesTheRadius) {
    ArrowTower& tower = Make(true, 1, 6.5f);
    rig_.Step(0.05f);
    // The radius is used directly as a uniform scale, 6.5 on each axis.
    EXPECT_EQ(tower.RangeUi()->transform().LocalScale(), glm::vec3(6.5f));
}

TEST_F(ArrowTowerTest, ABrokenEnemyTowerThrowsItsRewardInThreePieces) {
    struct Case {
        int quantity;
        std::vector<int> pieces;
    };
    // Each piece gets a third rounded down and one piece also takes the rest: 10 gives 3, 3 and 4.
    // A quantity of 3 throws nothing, although it would split evenly. The 6 coins give 2, 2, 2 in
    // every case, so one empty entry does not hold back the others.
    for (const Case& c : {Case{4, {1, 1, 2}}, Case{3, {}}, Case{10, {3, 3, 4}}, Case{0, {}}}) {
        SCOPED_TRACE(c.quantity);
        ArrowTower& tower = Make(true, 1, 4.0f, {{Wood, c.quantity}, {Coin, 6}}, {3, 0, 3});
        Ref<GameObject> object(tower.gameObject());
        tower.OnApplyDamage(1000);
        // The pieces are out as soon as OnApplyDamage returns, before any frame has run.
        EXPECT_EQ(Amounts(Wood), c.pieces);
        EXPECT_EQ(Amounts(Coin), (std::vector<int>{2, 2, 2}));
        for (Resource* r : test::EconomyRig::ActivePieces())
            EXPECT_EQ(r->transform().Position(), glm::vec3(3, 0.3f, 3));
        rig_.Step(1.0f / 60.0f);
        EXPECT_FALSE(object);
        // Pieces outlive the tower. They go back to the pool so that the next case counts only its
        // own.
        for (Resource* r : test::EconomyRig::ActivePieces())
            ResourcesManager::Instance()->ReturnToPool(*r);
    }
}

TEST_F(ArrowTowerTest, ThePlayersTowerShootsEnemiesAndLeavesNoReward) {
    // Nine coins would make three pieces of 3 if this were an enemy tower, so the empty result at
    // the end comes from its side and not from a small quantity.
    ArrowTower& tower = Make(false, 1, 4.0f, {{Coin, 9}});
    EXPECT_FALSE(tower.IsNpc());
    EXPECT_FALSE(tower.GetSquadUi()->IsNpc());
    FakeFighter* enemy = Fighter({1, 0, 1}, true);
    Fighter({0, 0, 1}, false);
    rig_.Step(0.1f);
    EXPECT_EQ(Targets(), (std::vector<GameObject*>{enemy->gameObject()})) << "no player units";
    Ref<GameObject> object(tower.gameObject());
    tower.OnApplyDamage(1000);
    rig_.Step(1.0f / 60.0f);
    EXPECT_FALSE(object);
    EXPECT_TRUE(test::EconomyRig::ActivePieces().empty());
}

TEST_F(ArrowTowerTest, ATowerIsAnUnarmouredGroupOfOneThatTakesHitsLikeAUnit) {
    ArrowTower& tower = Make(true, 1, 4.0f, {}, {2, 0, 5});
    // The call has no effect: the side given in the setup stays.
    tower.SetIsNpc(false);
    EXPECT_TRUE(tower.IsNpc());
    EXPECT_EQ(tower.Status(), UnitStatus::Fighting);
    // The tower has no places to hand out, and a unit asking for its own place is told the tower's
    // position.
    EXPECT_EQ(tower.GetFreePlace(), -1);
    EXPECT_TRUE(tower.FreeUnitPlaces().empty());
    EXPECT_EQ(tower.UnitsCountAtStart(), 1);
    EXPECT_EQ(tower.CanReceiveUnitsCount(), 1000);
    const auto units = tower.GetFightingUnits();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].Get(), static_cast<IFightingUnit*>(&tower));
    EXPECT_EQ(tower.GetPlaceForUnit(units[0]), glm::vec3(2, 0, 5));
    ASSERT_TRUE(tower.Col());
    EXPECT_EQ(tower.Col()->gameObject(), tower.gameObject());

    tower.OnApplyDamage(4);
    tower.OnApplyDamage(4);  // within the half second of invulnerability
    // Of the two hits only the first counts, and in full: 44 - 4 = 40. After 0.55 s, just past the
    // half second, the third hit brings it to 36.
    EXPECT_EQ(tower.GetHealthComponent()->CurrentHealth, 40);
    rig_.Step(0.55f);
    tower.OnApplyDamage(4);
    EXPECT_EQ(tower.GetHealthComponent()->CurrentHealth, 36);

    Ref<GameObject> object(tower.gameObject());
    tower.DestroyObject();
    rig_.Step(1.0f / 60.0f);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace fl
