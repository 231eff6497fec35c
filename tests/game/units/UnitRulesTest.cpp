// The rules single fighters, arrows and the fight manager keep, each on the smallest field that shows it.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Layers.h"
#include "engine/events/EventBus.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/PathUtilities.h"
#include "game/command/LayersManager.h"
#include "game/content/BattleTemplates.h"
#include "game/content/UnitTemplates.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/UnitSpot.h"
#include "game/units/ArrowProjectile.h"
#include "game/units/BattleLabelAnimationUi.h"
#include "game/units/Health.h"
#include "game/units/UnitManager.h"
#include "game/units/WarriorUnit.h"
#include "support/BattleRig.h"

namespace fl {
namespace {

// Plays out small battles on a BattleRig and checks damage, attack slots, movement, arrows and the
// fight manager's choice of opponents. In each test the enemies are placed before the rig starts
// and the player's fighters are taken from it afterwards; time passes only when the test runs
// frames or seconds. Orders go straight to the fighters, to the UnitManager or over the global
// event bus. A fight takes two steps, creation and then contact, and the later tests share a
// fixture that prepares two enemies and three idle fighters for it.
TEST(UnitRules, EveryHitGrantsHalfASecondOfInvulnerability) {
    test::BattleRig rig(2);
    WarriorUnit* enemy = rig.Enemy(UnitType::Warrior, {0, 0, 20});
    rig.Start();
    Health* health = enemy->GetComponent<Health>();
    const int full = health->CurrentHealth;
    // Two hits of 1 are meant to count, and the enemy has to survive both for its health to be
    // compared.
    ASSERT_GT(full, 2);
    enemy->OnApplyDamage(1);
    enemy->OnApplyDamage(1);  // within the window: ignored
    EXPECT_EQ(health->CurrentHealth, full - 1);
    // Just past the half second, so the third hit counts: full, full - 1, ignored, full - 2.
    rig.Seconds(0.55f);
    enemy->OnApplyDamage(1);
    EXPECT_EQ(health->CurrentHealth, full - 2);
}

TEST(UnitRules, AttackSlotsAreReservedInOrderAndAFifthAttackerGetsNone) {
    test::BattleRig rig(2);
    WarriorUnit* enemy = rig.Enemy(UnitType::Warrior, {0, 0, 20});
    rig.Start();
    // Each call reserves the slot it returns, so asking is not a harmless query. Nothing gives a
    // slot back here, and the fifth call finds none and returns -1.
    EXPECT_EQ(enemy->GetFreePlace(), 0);
    EXPECT_EQ(enemy->GetFreePlace(), 1);
    EXPECT_EQ(enemy->GetFreePlace(), 2);
    EXPECT_EQ(enemy->GetFreePlace(), 3);
    EXPECT_EQ(enemy->GetFreePlace(), -1);
    // Forward, left, right, back, as far out as the template says.
    const auto& slots = enemy->FreeUnitPlaces();
    const float d = enemy->GetSettings().slotDistance;
    const glm::vec3 expected[] = {{0, 0, d}, {-d, 0, 0}, {d, 0, 0}, {0, 0, -d}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(glm::distance(slots[i].Offset, expected[i]), 1e-5f) << i;
}

// A fighter held up on its way with nobody to fight has a crowded destination; an attack starts it over,
// so a later walk does not give up on the time the old one spent.
TEST(UnitRules, AnAttackClearsTheCrowdedDestination) {
    test::BattleRig rig(2);
    WarriorUnit* enemy = rig.Enemy(UnitType::Warrior, {0, 0, 16});
    rig.Start();
    WarriorUnit* unit = rig.PlayerUnit(UnitType::Warrior);
    // The walk is ordered only once the fighter is ready. RunUntil gives up after 5 seconds, and
    // the assert then ends the test.
    ASSERT_TRUE(rig.RunUntil([&] { return unit->Status() == UnitStatus::ReadyForMove; }, 5.0f));
    unit->SetDestination({6, 0, 13}, UnitStatus::MovingToFight, UnitStatus::Fighting);
    // Stopping the agent keeps the fighter from its destination without cancelling the order, so
    // the time without progress grows: 1.5 seconds held gives more than 1.
    unit->GetComponent<NavAgent>()->SetStopped(true);
    rig.Seconds(1.5f);
    ASSERT_GT(unit->TimeWithoutProgress(), 1.0f) << "held where it stands";
    // The hold must be lifted before the fight, or the fighter could not walk to the enemy.
    unit->GetComponent<NavAgent>()->SetStopped(false);
    // Creating the fight only records it. Opponents are handed out after contact is set, so both
    // calls are needed before the unit can attack.
    UnitManager::Instance()->CreateNewFight(unit, enemy);
    UnitManager::Instance()->SetWasContactToFights(unit);
    ASSERT_TRUE(rig.RunUntil([&] { return unit->IsAttacking(); }, 8.0f)) << "it reaches the enemy";
    // Exactly zero is expected, because the attack resets the timer and does not merely stop it.
    EXPECT_EQ(unit->TimeWithoutProgress(), 0.0f);
}

// Each side stands on its own layer: the player's release looks for enemies by layer, so a player's
// fighter there would be a target of its own squad.
TEST(UnitRules, EachSideStandsOnItsOwnLayer) {
    test::BattleRig rig(2);
    WarriorUnit* enemy = rig.Enemy(UnitType::Warrior, {0, 0, 20});
    rig.Start();
    WarriorUnit* unit = rig.PlayerUnit(UnitType::Warrior);
    const uint32_t enemies = LayersManager::Instance()->EnemyUnitMask();
    // Layer() is an index and the masks hold one bit per layer, so Bit() converts it first. A zero
    // result means that the mask does not cover the unit's layer.
    EXPECT_EQ(Layers::Bit(unit->gameObject()->Layer()) & enemies, 0u);
    EXPECT_NE(Layers::Bit(unit->gameObject()->Layer()) & LayersManager::Instance()->PlayerUnitMask(), 0u);
    EXPECT_NE(Layers::Bit(enemy->gameObject()->Layer()) & enemies, 0u);
    EXPECT_EQ(unit->GetEnemyMask(), enemies);
}

TEST(UnitRules, LevelCompletionFreezesUnitsWhereTheyStand) {
    test::BattleRig rig(2);
    rig.Enemy(UnitType::Warrior, {0, 0, 20});
    rig.Start();
    WarriorUnit* unit = rig.PlayerUnit(UnitType::Warrior);
    rig.Seconds(1.0f);
    unit->SetDestination({5, 0, 8}, UnitStatus::MovingToFight, UnitStatus::Fighting);
    // Long enough to get the unit moving and too short for it to arrive, so the event catches it
    // on its way.
    rig.Seconds(0.3f);
    EventBus::Global().Execute(InGameEvents::LevelCompleted);
    // Taken after the event and before the next frame, so the distance checked below is only what
    // the unit covers while braking.
    const glm::vec3 at = unit->transform().Position();
    rig.Seconds(3.0f);
    // The order would have ended in Fighting; completion replaces that with ReadyForMove.
    EXPECT_EQ(unit->Status(), UnitStatus::ReadyForMove);
    EXPECT_LT(glm::distance(unit->transform().Position(), at), 0.15f) << "it brakes where it was";
}

TEST(UnitRules, AnUpgradeHealsPlayerUnitsOfItsKindOnlyAndEnemiesIgnoreIt) {
    test::BattleRig rig(2);
    WarriorUnit* enemy = rig.Enemy(UnitType::Warrior, {0, 0, 20});
    rig.Start();
    WarriorUnit* warrior = rig.PlayerUnit(UnitType::Warrior);
    WarriorUnit* archer = rig.PlayerUnit(UnitType::Archer);
    rig.Seconds(0.1f);
    BalanceManager* balance = BalanceManager::Instance();
    const int level2 = balance->GetHealth(UnitType::Warrior, 2);
    Health* h = warrior->GetComponent<Health>();
    // Wounded on purpose: at full health, a raised maximum could not be told apart from a real
    // heal.
    h->CurrentHealth = 1;
    const int archerHealth = archer->GetComponent<Health>()->CurrentHealth;
    const int enemyHealth = enemy->GetComponent<Health>()->CurrentHealth;
    // The event goes out by itself and PlayerData is not touched, so the unit has to take its new
    // level from the event's argument.
    EventBus::Global().Execute(InGameEvents::UnitLevelUpdated, UnitType::Warrior, 2);
    EXPECT_EQ(warrior->Level(), 2);
    EXPECT_EQ(h->CurrentHealth, level2);
    EXPECT_EQ(h->MaximumHealth, level2);
    EXPECT_EQ(archer->GetComponent<Health>()->CurrentHealth, archerHealth);
    EXPECT_EQ(enemy->Level(), 1);
    EXPECT_EQ(enemy->GetComponent<Health>()->CurrentHealth, enemyHealth);
    // Wounded again at level 2. If every such event healed, health would jump back to the maximum
    // here.
    h->CurrentHealth = 1;
    EventBus::Global().Execute(InGameEvents::UnitLevelUpdated, UnitType::Warrior, 2);
    EXPECT_EQ(h->CurrentHealth, 1) << "the same level again changes nothing";
}

TEST(UnitRules, AnArrowBendsAfterAMovingTargetAndLandsOnIt) {
    test::BattleRig rig(2);
    WarriorUnit* target = rig.Enemy(UnitType::Warrior, {0, 0, 20});
    rig.Start();
    Health* health = target->GetComponent<Health>();
    const int full = health->CurrentHealth;
    ArrowProjectile* arrow = UnitTemplates::MakeArrow({-4, 0.8f, 20});
    // The Ref turns false once the arrow is destroyed, while the raw pointer does not, so the loop
    // and the checks use the Ref.
    Ref<ArrowProjectile> flying = arrow;
    arrow->Shoot(target->gameObject(), 2);
    float highest = 0.0f;
    // At most 240 frames of 1/60 second, 4 seconds of flight, so an arrow that never lands fails
    // the test instead of hanging it.
    for (int i = 0; i < 240 && flying; ++i) {
        // The target walks sideways while the arrow is in the air.
        target->transform().SetPosition(target->transform().Position() + glm::vec3(0, 0, 1.0f / 60.0f));
        // The height is read before the frame runs, since that frame may destroy the arrow.
        highest = std::max(highest, flying->transform().Position().y);
        rig.engine->Frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(flying) << "the arrow landed and went";
    // The shot starts at height 0.8, so a flat flight would stay below this bound.
    EXPECT_GT(highest, 0.95f) << "it rose above the bow in an arc";
    EXPECT_EQ(health->CurrentHealth, full - 2);
}

TEST(UnitRules, AnArrowWhoseTargetVanishedLandsWhereItWasAndHurtsNobody) {
    test::BattleRig rig(2);
    WarriorUnit* target = rig.Enemy(UnitType::Warrior, {0, 0, 20});
    rig.Start();
    ArrowProjectile* arrow = UnitTemplates::MakeArrow({-2, 0, 20});
    Ref<ArrowProjectile> flying = arrow;
    arrow->Shoot(target->gameObject(), 2);
    // The arrow is already in the air when its target goes, so it has a last known position to fly
    // to.
    rig.Seconds(0.05f);
    GameObject::Destroy(target->gameObject());
    glm::vec3 last{0.0f};
    for (int i = 0; i < 120 && flying; ++i) {
        // Saved before each frame because the arrow is gone after the last one. The final value is
        // therefore one frame short of the landing, which is why the check allows 0.3.
        last = flying->transform().Position();
        rig.engine->Frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(flying);
    EXPECT_LT(glm::distance(last, glm::vec3(0, 0, 20)), 0.3f);
}

TEST(UnitRules, FormationTargetsStandABodyApart) {
    test::BattleRig rig(2);
    rig.Enemy(UnitType::Warrior, {0, 0, 20});
    rig.Start();
    std::vector<Ref<Unit>> squad;
    for (int i = 0; i < 6; ++i)
        squad.emplace_back(rig.PlayerUnit(UnitType::Warrior));
    rig.Seconds(1.0f);
    // The destinations are set within this call, so they are compared without running a frame.
    UnitManager::Instance()->MoveGroupTo(squad, {0, 0, 19}, UnitStatus::MovingToFight, UnitStatus::Fighting,
                                         nullptr);
    // Two round bodies just touch at twice the radius. All 15 pairs of the six fighters are
    // compared, with a little slack for rounding.
    const float diameter = 2.0f * squad[0]->Radius();
    for (size_t i = 0; i < squad.size(); ++i)
        for (size_t j = i + 1; j < squad.size(); ++j)
            EXPECT_GE(glm::distance(squad[i]->LastDestination(), squad[j]->LastDestination()),
                      diameter - 1e-3f)
                << i << " " << j;
}

TEST(UnitRules, AGroupSpreadWiderThanItsTripWalksToOnePoint) {
    test::BattleRig rig(2);
    rig.Enemy(UnitType::Warrior, {0, 0, 20});
    rig.Start();
    WarriorUnit* a = rig.PlayerUnit(UnitType::Warrior);
    WarriorUnit* b = rig.PlayerUnit(UnitType::Warrior);
    // The two stand 10 apart while the trip from their middle, z 13 to z 14, is only 1 long.
    // Keeping their places in a formation would make no sense here, so both get the exact target.
    a->transform().SetPosition({-5, 0, 13});
    b->transform().SetPosition({5, 0, 13});
    UnitManager::Instance()->MoveGroupTo({Ref<Unit>(a), Ref<Unit>(b)}, {0, 0, 14}, UnitStatus::MovingToPlace,
                                         UnitStatus::ReadyForMove, nullptr);
    EXPECT_EQ(a->LastDestination(), glm::vec3(0, 0, 14));
    EXPECT_EQ(b->LastDestination(), glm::vec3(0, 0, 14));
}

// The fight manager's choices, with fighters standing still where the test puts them.
class FightChoices : public ::testing::Test {
  protected:
    // The enemies stand 2 apart with their middle at (0, 0, 20), which the distance and marker
    // checks rely on. The fighters are stopped at the end so that they stay where a test puts
    // them.
    void SetUp() override {
        e1 = rig.Enemy(UnitType::Warrior, {-1, 0, 20});
        e2 = rig.Enemy(UnitType::Warrior, {1, 0, 20});
        rig.Start();
        for (int i = 0; i < 3; ++i)
            p.push_back(rig.PlayerUnit(UnitType::Warrior));
        rig.Seconds(0.1f);
        for (WarriorUnit* u : p)
            u->StopMoving();
        manager = UnitManager::Instance();
    }
    test::BattleRig rig{2};
    // These pointers own nothing. Once a test destroys an enemy, its pointer must not be used
    // again.
    WarriorUnit* e1 = nullptr;
    WarriorUnit* e2 = nullptr;
    std::vector<WarriorUnit*> p;
    UnitManager* manager = nullptr;
};

TEST_F(FightChoices, NoOpponentIsHandedOutBeforeContact) {
    manager->CreateNewFight(p[0], e1);
    ASSERT_EQ(manager->Fights().size(), 1u);
    EXPECT_FALSE(manager->Fights()[0].WasContact);
    EXPECT_FALSE(manager->GetNearestOpponent(p[0]));
    EXPECT_FALSE(manager->GetNearestFreeOpponent(e1));
    // One call through the player's fighter opens the fight for both sides, so e1 gets an opponent
    // as well.
    manager->SetWasContactToFights(p[0]);
    EXPECT_TRUE(manager->GetNearestOpponent(p[0]));
    EXPECT_TRUE(manager->GetNearestFreeOpponent(e1)) << "enemies of the fight search it too";
}

TEST_F(FightChoices, EqualCandidatesGoByListOrderAndTheTargetedComeLast) {
    p[0]->transform().SetPosition({0, 0, 18});  // as far from both enemies
    manager->CreateNewFight(p[0], e1);
    manager->SetWasContactToFights(p[0]);
    // Both enemies are √5, about 2.24, away, so distance cannot decide and e1 wins by coming first
    // in the list.
    EXPECT_EQ(manager->GetNearestFreeOpponent(p[0]).Get(), static_cast<IFightingUnit*>(e1));
    EXPECT_EQ(manager->GetNearestOpponent(p[0]).Get(), static_cast<IFightingUnit*>(e1));
    // Once every slot of e1 is taken, the opponent rule prefers e2 although it is no nearer.
    for (int i = 0; i < 4; ++i)
        e1->GetFreePlace();
    EXPECT_EQ(manager->GetNearestOpponent(p[0]).Get(), static_cast<IFightingUnit*>(e2));
}

TEST_F(FightChoices, ThreeAttackersOnTwoEnemiesSpreadThenDoubleUpOnTheNearer) {
    p[0]->transform().SetPosition({-1, 0, 18});
    p[1]->transform().SetPosition({1, 0, 18});
    // About 3.03 from e2 and 3.4 from e1. The first two fighters stand 2 in front of one enemy
    // each, so by the time this one searches both are targeted and distance decides.
    p[2]->transform().SetPosition({0.6f, 0, 17});  // nearer e2
    // Only p[0] and e1 are named, yet the fight takes in their whole groups, which is how the
    // other two fighters and e2 come into it.
    manager->CreateNewFight(p[0], e1);
    manager->SetWasContactToFights(p[0]);
    rig.Seconds(0.25f);  // one search each, in the order they joined
    EXPECT_EQ(p[0]->AttackOpponent().Get(), static_cast<IFightingUnit*>(e1));
    EXPECT_EQ(p[1]->AttackOpponent().Get(), static_cast<IFightingUnit*>(e2));
    EXPECT_EQ(p[2]->AttackOpponent().Get(), static_cast<IFightingUnit*>(e2));
}

TEST_F(FightChoices, AFightIsRecordedWithoutTheSideThatWasNotFound) {
    // The attacker's squad exists but the defender belongs to no group of the current stage.
    WarriorUnit* stray = dynamic_cast<WarriorUnit*>(UnitTemplates::MakeUnit(UnitType::Warrior, true));
    // The stray comes straight from the template and not through the rig, so the manager finds no
    // group for it. The fight is still recorded, with the player's side alone.
    manager->CreateNewFight(p[0], stray);
    ASSERT_EQ(manager->Fights().size(), 1u);
    EXPECT_EQ(manager->Fights()[0].EnemyGroups.size(), 0u);
    EXPECT_EQ(manager->Fights()[0].PlayerGroups.size(), 1u);
    // The one-sided fight is removed while frames run, not by the call that created it.
    rig.Seconds(0.05f);
    EXPECT_TRUE(manager->Fights().empty()) << "a fight with one side is cleaned up";
    manager->CreateNewFight(stray, stray);
    EXPECT_TRUE(manager->Fights().empty()) << "with neither side nothing is recorded";
}

TEST_F(FightChoices, AnEngagedFightHasAMarkerOverItsEnemiesUntilItEnds) {
    // Set before contact, because the marker is made at the moment of contact.
    manager->SetBattleMarkerTemplate([] { return BattleTemplates::MakeBattleMarker(nullptr); });
    manager->CreateNewFight(p[0], e1);
    EXPECT_FALSE(manager->Fights()[0].Marker) << "no marker before contact";
    manager->SetWasContactToFights(p[0]);
    // Copied out of the fight, since Fights()[0] no longer exists when the marker is checked at
    // the end.
    Ref<BattleLabelAnimationUi> marker = manager->Fights()[0].Marker;
    ASSERT_TRUE(marker);
    const glm::vec3 at = marker->transform().Position();
    // The enemies stand at x -1 and 1, both at z 20, so their middle is (0, 20).
    EXPECT_NEAR(at.x, 0.0f, 1e-3f) << "over the middle of the enemies";
    EXPECT_NEAR(at.z, 20.0f, 1e-3f);
    EXPECT_GT(at.y, 2.0f);
    // Both enemies have to go: the fight lasts as long as each side has someone left.
    GameObject::Destroy(e1->gameObject());
    GameObject::Destroy(e2->gameObject());
    rig.Seconds(0.05f);
    EXPECT_TRUE(manager->Fights().empty());
    EXPECT_FALSE(marker) << "the marker goes with its fight";
}

TEST_F(FightChoices, LeavingTheLevelDestroysThePlayersUnitsAndLabels) {
    ASSERT_EQ(manager->Squads().size(), 1u) << "the spot's fighters form one squad";
    // A fight is left open so that leaving the level has one to clear along with the squad.
    manager->CreateNewFight(p[0], e1);
    manager->DeinitializeMap();
    rig.Seconds(0.05f);
    EXPECT_TRUE(manager->Squads().empty());
    EXPECT_TRUE(manager->Fights().empty());
    int players = 0;
    // Searches the scene itself, so a fighter dropped from the squad list but still alive would be
    // counted. Enemies are left out of the count.
    for (WarriorUnit* u : FindObjectsOfType<WarriorUnit>())
        players += u->IsNpc() ? 0 : 1;
    EXPECT_EQ(players, 0);
}

}  // namespace
}  // namespace fl
