/*
 * Builds small groups of fake fighters, lets the rig advance time and checks what the group makes
 * of them: levels, remembered places, the label's movement and its own removal. Make puts the tree
 * together while it is switched off and wakes it in one go, and the fixture keeps pointers to the
 * fighters so that a test can move or destroy them. Levels come from the player's upgrades plus
 * the group's level, held within the balance table. Tests that wait for a removal hold a Ref,
 * because plain references do not outlive the object.
 */
#include "game/map/GroupOfEnemies.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/save/PlayerData.h"
#include "game/units/SquadUi.h"
#include "support/BalanceTables.h"
#include "support/EconomyRig.h"
#include "support/FakeFighter.h"

namespace fl {
namespace {

using test::FakeFighter;

class GroupOfEnemiesTest : public ::testing::Test {
  protected:
    GroupOfEnemiesTest() {
        // The highest warrior level in the table is 4.
        tables_.Load({{"WarriorUnitInfo",
                       "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"
                       "1,10,2,0,2,30,3\n2,11,2,0,2,40,3\n3,13,2,0,2,55,4\n4,14,3,0,2,74,5\n"}});
        PlayerData& player = PlayerData::Instance();
        // Three different levels tell which upgrade a unit type follows: a HeavyKnight in a group
        // of level 1 gives 2 from the armoured knight's 1, but would give 4 from the warrior's 3.
        player.WarriorUnitLevel = 3;
        player.ArmoredKnightUnitLevel = 1;
        player.ArcherUnitLevel = 2;
    }

    struct Member {
        UnitType type;
        glm::vec3 at;
    };
    // A group woken after its fighters and its label were built below it, as the level builds them.
    GroupOfEnemies& Make(int level, const std::vector<Member>& members) {
        GameObject* root = GameObject::Create("Group");
        // Off while the tree is put together, so that the group wakes only after its fighters and
        // label exist. Added to an active root, it would wake with a configuration the tests do
        // not mean.
        root->SetActive(false);
        root->transform().SetPosition({0, 0, 10});
        // Holds the latest group's fighters only. A second Make in one test leaves the earlier
        // group in the scene but drops its fighters from here.
        fighters_.clear();
        for (const Member& m : members) {
            GameObject* go = GameObject::Create("Fighter", root);
            go->transform().SetPosition(m.at);
            auto* fighter = go->AddComponent<FakeFighter>();
            fighter->Type = m.type;
            fighters_.push_back(fighter);
        }
        GameObject* label = GameObject::Create("SquadUi", root);
        label->transform().SetPosition({0, 2, 10});
        label->AddComponent<SquadUi>();
        auto* group = root->AddComponent<GroupOfEnemies>(level);
        root->SetActive(true);
        return *group;
    }

    test::EconomyRig rig_;
    test::BalanceTables tables_;
    std::vector<FakeFighter*> fighters_;
};

TEST_F(GroupOfEnemiesTest, FightersStandTheGroupsLevelAboveThePlayersOwnWithinTheTable) {
    struct Case {
        int groupLevel;
        UnitType type;
        int expected;
    };
    for (const Case& c : {
             Case{2, UnitType::Warrior, 4},       // 3 + 2 = 5, the table ends at 4
             Case{2, UnitType::SpearWarrior, 4},  // follows the warrior upgrade
             Case{1, UnitType::HeavyKnight, 2},   // follows the armoured knight upgrade
             Case{0, UnitType::ArmoredKnight, 1},
             Case{1, UnitType::Archer, 3},
             Case{-5, UnitType::Warrior, 1},
             Case{-5, UnitType::Archer, 1},
             Case{0, UnitType::General, 1},
         }) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.groupLevel);
        // The archer beside each case gets a level too, the player's 2 plus the group's. In the
        // HeavyKnight case it stands at 3 against the knight's 2, so the label has to show the
        // archer's.
        GroupOfEnemies& group = Make(c.groupLevel, {{c.type, {0, 0, 10}}, {UnitType::Archer, {1, 0, 10}}});
        EXPECT_EQ(group.Level(), c.groupLevel);
        EXPECT_EQ(fighters_[0]->LevelSet, c.expected);
        EXPECT_TRUE(fighters_[0]->Npc);
        EXPECT_TRUE(fighters_[1]->Npc);
        ASSERT_NE(group.GetSquadUi(), nullptr);
        EXPECT_TRUE(group.GetSquadUi()->IsNpc());
        // The label shows the strongest of them.
        EXPECT_EQ(group.GetSquadUi()->ShownLevel(), std::max(c.expected, fighters_[1]->LevelSet));
    }
}

TEST_F(GroupOfEnemiesTest, ALabelShowsTheClampedLevel) {
    GroupOfEnemies& group = Make(2, {{UnitType::Warrior, {0, 0, 10}}, {UnitType::SpearWarrior, {1, 0, 10}}});
    EXPECT_EQ(group.GetSquadUi()->ShownLevel(), 4);
    EXPECT_EQ(Make(-5, {{UnitType::Warrior, {0, 0, 10}}}).GetSquadUi()->ShownLevel(), 1);
}

TEST_F(GroupOfEnemiesTest, KeepsEveryStartingMemberAndItsPlaceUntilTheLastIsGone) {
    GroupOfEnemies& group = Make(
        1,
        {{UnitType::Warrior, {-1, 0, 10}}, {UnitType::Warrior, {1, 0, 10}}, {UnitType::Archer, {0, 0, 12}}});
    // Turns false once the object is destroyed, which the reference from Make cannot tell.
    Ref<GameObject> object(group.gameObject());
    const std::vector<Ref<IFightingUnit>> units = group.GetFightingUnits();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(group.UnitsCountAtStart(), 3);
    fighters_[2]->transform().SetPosition({5, 0, 5});  // walked off to fight
    // The answer is the starting place, not (5, 0, 5) where the fighter stands now.
    EXPECT_EQ(group.GetPlaceForUnit(units[2]), glm::vec3(0, 0, 12));
    EXPECT_EQ(group.GetPlaceForUnit(Ref<IFightingUnit>()), glm::vec3(0, 0, 10))
        << "a stranger: the group's place";

    GameObject::Destroy(fighters_[0]->gameObject());
    GameObject::Destroy(fighters_[1]->gameObject());
    // A full second is far longer than the group needs to notice that it is empty, as the end of
    // this test shows, so one survivor is enough to keep it.
    rig_.Step(1.0f);
    ASSERT_TRUE(object) << "one fighter is left";
    EXPECT_EQ(group.GetFightingUnits().size(), 3u) << "the dead stay counted";
    EXPECT_EQ(group.UnitsCountAtStart(), 3);
    EXPECT_EQ(group.GetPlaceForUnit(units[2]), glm::vec3(0, 0, 12));

    GameObject::Destroy(fighters_[2]->gameObject());
    rig_.Step(1.0f / 60.0f);
    EXPECT_TRUE(object) << "noticed at the next check, not by an event";
    // From here on the group reference points at a destroyed object; only the Ref may still be
    // asked.
    rig_.Step(0.15f);
    EXPECT_FALSE(object) << "gone within 0.15 s";
}

TEST_F(GroupOfEnemiesTest, TheLabelFollowsTheSurvivors) {
    GroupOfEnemies& group = Make(1, {{UnitType::Warrior, {-2, 0, 10}}, {UnitType::Warrior, {2, 0, 14}}});
    Transform& label = group.GetSquadUi()->transform();
    // The label starts at z = 10 and heads for the middle of the two fighters, x = (-2 + 2) / 2 =
    // 0 and z = (10 + 14) / 2 = 12. After 0.1 s it has to be clearly between the two.
    rig_.Step(0.1f);
    EXPECT_LT(label.Position().z, 11.9f) << "on its way, not there at once";
    EXPECT_GT(label.Position().z, 10.1f);
    rig_.Step(0.9f);
    EXPECT_NEAR(label.Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(label.Position().z, 12.0f, 1e-3f);
    EXPECT_FLOAT_EQ(label.Position().y, 2.0f) << "keeps its height";

    // With one fighter left the middle is that fighter's own place. It moves as well, so the label
    // has to drop the dead one and follow the living one.
    GameObject::Destroy(fighters_[1]->gameObject());
    fighters_[0]->transform().SetPosition({-4, 0, 8});
    rig_.Step(1.0f);
    EXPECT_NEAR(label.Position().x, -4.0f, 1e-3f);
    EXPECT_NEAR(label.Position().z, 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(label.Position().y, 2.0f);
}

TEST_F(GroupOfEnemiesTest, OnlyFightersSwitchedOnBelowTheGroupJoinIt) {
    GameObject* root = GameObject::Create("Group");
    root->SetActive(false);
    GameObject* reserve = GameObject::Create("Reserve", root);
    reserve->SetActive(false);
    // This fighter's own object is switched on; only its parent is off. Looking at the fighter's
    // own switch alone would let it join.
    GameObject::Create("Hidden", reserve)->AddComponent<FakeFighter>();
    auto* shown = GameObject::Create("Shown", root)->AddComponent<FakeFighter>();
    auto* group = root->AddComponent<GroupOfEnemies>(0);
    root->SetActive(true);
    const auto units = group->GetFightingUnits();
    ASSERT_EQ(units.size(), 1u);
    // Cast to the interface first, so that both sides are pointers to the same base part of the
    // fighter.
    EXPECT_EQ(units[0].Get(), static_cast<IFightingUnit*>(shown));
}

TEST_F(GroupOfEnemiesTest, AnEmptyGroupDoesNotHoldItsStageUp) {
    // No fighter ever dies here, so the group has to find out by itself that it has no one.
    Ref<GameObject> object(Make(1, {}).gameObject());
    rig_.Step(0.2f);
    EXPECT_FALSE(object);
}

TEST_F(GroupOfEnemiesTest, RemovedWithEverythingBelowIt) {
    GroupOfEnemies& group = Make(1, {{UnitType::Warrior, {0, 0, 10}}});
    // Only the group is told to go; the fighter has to go with it as its child within one frame.
    Ref<GameObject> fighter(fighters_[0]->gameObject());
    group.DestroyObject();
    rig_.Step(1.0f / 60.0f);
    EXPECT_FALSE(fighter);
}

}  // namespace
}  // namespace fl
