// Fighters of both sides on a small field, driven the way the command and the spots drive them.
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/core/Core.h"
#include "engine/nav/NavAgent.h"
#include "game/core/balance/BalanceManager.h"
#include "game/environments/Resource.h"
#include "game/environments/UnitSpot.h"
#include "game/units/Health.h"
#include "game/units/UnitManager.h"
#include "game/units/WarriorUnit.h"
#include "support/BattleRig.h"

namespace fl {
namespace {

// Takes every movable unit except workers out of the spot, sends the group off at ground height,
// then opens a fight between its first member and the target. The group is checked before front()
// is called, since that is undefined on an empty vector, and no fight is made if the first unit is
// not a fighter.
std::vector<Ref<Unit>> Send(UnitSpot* spot, glm::vec3 at, IFightingUnit* target) {
    const int n = spot->CanMoveUnitsCount({UnitType::Worker});
    std::vector<Ref<Unit>> group = spot->RemoveUnits({UnitType::Worker}, n);
    UnitManager* manager = UnitManager::Instance();
    manager->MoveGroupTo(group, {at.x, 0, at.z}, UnitStatus::MovingToFight, UnitStatus::Fighting, nullptr);
    if (!group.empty())
        if (auto* first = dynamic_cast<IFightingUnit*>(group.front().Get()))
            manager->CreateNewFight(first, target);
    return group;
}

// Follows one squad through the whole round trip: gathering at the spot, marching out, winning,
// walking back and taking its places again.
TEST(Fight, SquadBeatsAGroupDropsCoinsAndWalksHomeAtTwiceItsSpeed) {
    test::BattleRig rig(2);  // a second stage keeps the level going once the first falls
    Ref<WarriorUnit> enemy = rig.Enemy(UnitType::Warrior, {0, 0, 20});
    rig.Enemy(UnitType::Warrior, {0, 0, 32}, 2);
    rig.Start();
    std::vector<Ref<WarriorUnit>> squad;
    for (int i = 0; i < 3; ++i)
        squad.emplace_back(rig.PlayerUnit(UnitType::Warrior));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Spot()->CanMoveUnitsCount({}) == 3; }, 5.0f))
        << "the squad stands at its spot";

    Send(rig.Spot(), enemy->transform().Position(), enemy.Get());
    EXPECT_EQ(squad[0]->Status(), UnitStatus::MovingToFight);
    // A Ref turns false once its object is destroyed, so this waits for the enemy to be gone, not
    // just for its health to reach zero.
    ASSERT_TRUE(rig.RunUntil([&] { return !enemy; }, 20.0f)) << "the enemy falls";
    rig.Seconds(0.1f);
    EXPECT_FALSE(FindObjectsOfType<Resource>().empty()) << "its coins are thrown";

    // Home again at twice the table speed, then standing at its point facing north.
    ASSERT_TRUE(rig.RunUntil([&] { return squad[0]->Status() == UnitStatus::MovingToPlace; }, 3.0f));
    // The expected speed is read from the balance table at the unit's own level, so retuning the
    // table does not break the test.
    const float table = BalanceManager::Instance()->GetSpeed(UnitType::Warrior, squad[0]->Level());
    rig.Seconds(0.05f);
    EXPECT_NEAR(squad[0]->GetComponent<NavAgent>()->MaxSpeed(), 2.0f * table, 1e-4f);
    // The same condition as before the march: three movable units again means nobody was lost on
    // the way.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Spot()->CanMoveUnitsCount({}) == 3; }, 15.0f));
    // Being counted at the spot comes before standing still, so the units get half a second to
    // settle and turn.
    rig.Seconds(0.5f);
    for (size_t i = 0; i < squad.size(); ++i) {
        glm::vec3 place;
        // The place is filled in by the call, so the test stops here if the unit has none, before
        // an unset vector is read.
        ASSERT_TRUE(rig.Spot()->GetUnitPlace(Ref<Unit>(squad[i].Get()), place));
        EXPECT_LT(glm::distance(squad[i]->transform().Position(), place), 0.3f) << i;
        // For unit vectors a difference of 0.05 in length is an angle of about three degrees.
        EXPECT_LT(glm::length(squad[i]->transform().Forward() - glm::vec3(0, 0, 1)), 0.05f) << i;
        // Slots taken during the fight must all be given back once it is over.
        for (const FreeUnitPlace& slot : squad[i]->FreeUnitPlaces())
            EXPECT_FALSE(slot.Busy);
    }
    EXPECT_TRUE(UnitManager::Instance()->Fights().empty());
}

}  // namespace
}  // namespace fl
