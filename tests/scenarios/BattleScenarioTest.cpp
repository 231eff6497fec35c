// Level 1 played through the player's hand from a fresh save: drags from the spot onto enemies, taps on
// the coins they drop, both stages won by fighting.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/input/TouchInput.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Ui.h"
#include "game/base/SingletonBase.h"
#include "game/command/MeshArrow.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ArrowTower.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourceBox.h"
#include "game/environments/UnitSpot.h"
#include "game/map/EnemyCastle.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/MapStage.h"
#include "game/map/PlayerFrontLine.h"
#include "game/map/RegionMap.h"
#include "game/units/ArrowProjectile.h"
#include "game/units/Health.h"
#include "game/units/HealthBarUi.h"
#include "game/units/UnitManager.h"
#include "game/units/WarriorUnit.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

// Counts the PlayerDidCommand events. The tests compare the count before and after a drag, which
// tells an order that was accepted from one that was refused.
struct CommandProbe {
    int commands = 0;
    void OnCommand() { ++commands; }
};

class BattleScenario : public test::ScenarioRig {
  protected:
    void SetUp() override {
        ScenarioRig::SetUp();
        BuildGame();
        EventBus::Global().Register(InGameEvents::PlayerDidCommand, &probe, &CommandProbe::OnCommand);
    }
    void TearDown() override {
        // Unregistered before the rig comes down and with the same object and method as in SetUp.
        // The bus was given the probe's address, and the probe dies with the fixture.
        EventBus::Global().Unregister(InGameEvents::PlayerDidCommand, &probe, &CommandProbe::OnCommand);
        ScenarioRig::TearDown();
    }
    glm::vec2 Screen(const glm::vec3& world) { return test::Fingers::Screen(world); }
    void Drag(const glm::vec3& from, const glm::vec3& to, const std::function<void()>& during = nullptr) {
        test::Fingers::Drag(*engine, *script, from, to, during);
    }
    UnitSpot* Spot() { return Map()->gameObject()->GetComponentInChildren<UnitSpot>(); }
    glm::vec3 SpotAnchor() { return Spot()->SnappingPoint()->transform().Position(); }
    // Handed out as Refs, so that members who fall while a test holds the list can be noticed.
    // Units that are not warriors are skipped.
    std::vector<Ref<WarriorUnit>> Squad() {
        std::vector<Ref<WarriorUnit>> out;
        for (const auto& u : Spot()->CurrentUnits())
            if (auto* w = dynamic_cast<WarriorUnit*>(u.Get())) out.emplace_back(w);
        return out;
    }
    // Compares the units ready to be sent with all members of the spot. An empty spot gives 0 == 0
    // and counts as home, so callers that need a squad also test that the number is above zero.
    bool SquadHome() { return Spot()->CanMoveUnitsCount({}) == Spot()->MembersCount(); }
    // Gives the first living fighter's position, or the origin when the group is gone or has
    // nobody left. Defeat asks gone() before it asks for a target, so the origin is not normally
    // dragged to.
    static glm::vec3 FirstLive(const Ref<GroupOfEnemies>& g) {
        if (g)
            for (const auto& u : g->GetFightingUnits())
                if (u) return u->GetGameObject()->transform().Position();
        return glm::vec3(0.0f);
    }
    // Needs a group that still exists; callers test their Ref first, as in `!g ||
    // !Alive(g.Get())`.
    bool Alive(GroupOfEnemies* g) {
        for (const auto& u : g->GetFightingUnits())
            if (u) return true;
        return false;
    }
    // Sends the squad at `target` (as a player would: a drag from the spot) whenever it stands at home,
    // until `gone()`; false when that takes longer than `seconds`.
    bool Defeat(const std::function<glm::vec3()>& target, const std::function<bool()>& gone, float seconds,
                const std::function<void()>& watch = nullptr) {
        // The loop counts frames at 60 a second, so a limit of 60 seconds is 3600 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (gone()) return true;
            if (watch) watch();
            // Both conditions matter: without the first, a spot whose squad has died would count
            // as home and be dragged from with nobody to send.
            if (Spot()->CanMoveUnitsCount({}) > 0 && SquadHome()) {
                Drag(SpotAnchor(), target());
                // A drag runs frames of its own, so it is charged to the time limit: 26 here and 1
                // from the loop, 27 in all.
                i += 26;
            } else {
                Frames(1);
            }
        }
        // Asked once more, because the last step may have finished the job after the check at its
        // top.
        return gone();
    }
    void TapEveryPiece() {
        for (Resource* piece : FindObjectsOfType<Resource>())
            if (piece->gameObject()->ActiveInHierarchy()) TapWorld(piece->transform().Position());
    }

    CommandProbe probe;
};

TEST_F(BattleScenario, LevelOneIsWonByFighting) {
    Frames(12);
    ASSERT_NE(Map(), nullptr);
    Frames(200);  // the opening flight
    // The member count is tested first since an empty spot already counts as home.
    ASSERT_TRUE(RunUntil([&] { return Spot()->MembersCount() > 0 && SquadHome(); }, 5.0f))
        << "the spot's starting squad stands at its points";
    const int squadSize = Spot()->MembersCount();

    // A drag onto an enemy of the next stage sends nothing; its arrow leaves with the failure exit.
    GroupOfEnemies* later = Stage(2)->gameObject()->GetComponentInChildren<GroupOfEnemies>();
    ASSERT_NE(later, nullptr);
    Ref<MeshArrow> arrow;
    // The arrow is caught while the finger is still down, and the Ref then allows its end to be
    // observed after the release.
    Drag(SpotAnchor(), later->GetFightingUnits().front()->GetGameObject()->transform().Position(),
         [&] { arrow = FindObjectOfType<MeshArrow>(); });
    ASSERT_TRUE(arrow) << "the arrow follows the finger";
    EXPECT_GT(glm::distance(arrow->ArrowOrigin(), arrow->ArrowTarget()), 3.0f);
    // Refusal is checked from two sides: no command was announced, and nobody left the spot.
    EXPECT_EQ(probe.commands, 0);
    EXPECT_TRUE(SquadHome());
    Frames(40);
    EXPECT_FALSE(arrow) << "the failure exit ends with the arrow gone";

    // Stage 1: each group, then the box, by a drag from the spot.
    const int coinsBefore = PlayerData::Instance().GetResource(2);
    bool barsShown = false;
    for (GroupOfEnemies* group : Stage(1)->gameObject()->GetComponentsInChildren<GroupOfEnemies>()) {
        // The group may be destroyed during its own defeat, so the conditions below go through the
        // Ref and not the loop's pointer.
        Ref<GroupOfEnemies> g = group;
        const glm::vec3 target = group->GetFightingUnits().front()->GetGameObject()->transform().Position();
        // The count runs on through the whole test, and Defeat may add further drags, so the
        // difference is taken around this one drag.
        const int before = probe.commands;
        // This first attack is dragged by hand, so the order can be inspected before any fighting.
        // Defeat then sees a squad that is away and just waits, dragging again if survivors come
        // home with the group still standing.
        Drag(SpotAnchor(), target);
        EXPECT_EQ(probe.commands, before + 1) << "PlayerDidCommand";
        auto squad = Squad();
        ASSERT_FALSE(squad.empty());
        EXPECT_EQ(squad.front()->Status(), UnitStatus::MovingToFight);
        for (size_t i = 1; i < squad.size(); ++i)  // in formation: each to its own point, a body apart
            EXPECT_GE(glm::distance(squad[i]->LastDestination(), squad[0]->LastDestination()),
                      2.0f * squad[0]->Radius() - 1e-3f);
        ASSERT_TRUE(Defeat([&] { return FirstLive(g); }, [&] { return !g || !Alive(g.Get()); }, 60.0f,
                           [&] {
                               // Bars need not be visible at the end of the fight, so they are
                               // polled while it lasts and one sighting is remembered.
                               for (HealthBarUi* bar : FindObjectsOfType<HealthBarUi>())
                                   barsShown = barsShown || bar->Shown();
                           }))
            << "the group falls";
        Frames(30);
        TapEveryPiece();
        // The survivors walk home at twice their speed and stand at their points facing the enemy.
        bool fast = false;
        // The condition also serves as a sampler: RunUntil asks it repeatedly during the walk, and
        // the speed can be seen only then. The 1.9 leaves a little room below the exact double.
        ASSERT_TRUE(RunUntil(
            [&] {
                for (auto& u : Squad())
                    if (u->Status() == UnitStatus::MovingToPlace &&
                        u->GetComponent<NavAgent>()->MaxSpeed() > 1.9f * u->GetSpeed())
                        fast = true;
                return SquadHome();
            },
            20.0f));
        EXPECT_TRUE(fast);
    }
    EXPECT_TRUE(barsShown) << "hits show health bars";
    EXPECT_GT(PlayerData::Instance().GetResource(2), coinsBefore) << "the dropped coins were tapped up";
    Frames(40);
    for (auto& u : Squad()) {
        glm::vec3 place;
        // The place is filled in by the call and means something only if it returns true, hence
        // the ASSERT before the distance is measured.
        ASSERT_TRUE(Spot()->GetUnitPlace(Ref<Unit>(u.Get()), place));
        EXPECT_LT(glm::distance(u->transform().Position(), place), 0.35f);
        // A forward z above 0.95 allows the unit to be turned about 18 degrees away from north.
        EXPECT_GT(u->transform().Forward().z, 0.95f) << "facing north, towards the enemy";
    }
    for (ResourceBox* box : Stage(1)->gameObject()->GetComponentsInChildren<ResourceBox>()) {
        Ref<ResourceBox> b = box;
        Drag(SpotAnchor(), box->transform().Position() + glm::vec3(0, 0.4f, 0));
        ASSERT_TRUE(RunUntil([&] { return !b; }, 30.0f)) << "the box breaks";
    }
    auto* line = Map()->gameObject()->GetComponentInChildren<PlayerFrontLine>();
    // The stage number moves on after the groups and the boxes are gone, which is why the boxes
    // are broken before this check.
    ASSERT_TRUE(RunUntil([&] { return Map()->CurrentStageNumber() == 2; }, 2.0f)) << "stage 1 falls";
    // Two and a half seconds for the front line to travel before its z is compared with the line
    // of stage 2.
    Frames(150);
    EXPECT_NEAR(line->transform().Position().z, Stage(2)->StageLine()->transform().Position().z, 1e-3f);
    // The spot's points move with the front line, so the squad must arrive again before the next
    // drag can send all of it.
    ASSERT_TRUE(RunUntil([&] { return SquadHome(); }, 20.0f)) << "the squad follows the front line";

    // Stage 2: the tower shoots at the squad while it fights; then the tower itself.
    ArrowTower* tower = Stage(2)->gameObject()->GetComponentInChildren<ArrowTower>();
    ASSERT_NE(tower, nullptr);
    Ref<ArrowTower> towerRef = tower;
    // Arrows are short-lived, so both the group fights and the attack on the tower watch for them,
    // and one sighting in either is enough.
    bool arrowsFlew = false;
    for (GroupOfEnemies* group : Stage(2)->gameObject()->GetComponentsInChildren<GroupOfEnemies>()) {
        Ref<GroupOfEnemies> g = group;
        ASSERT_TRUE(
            Defeat([&] { return FirstLive(g); }, [&] { return !g || !Alive(g.Get()); }, 60.0f,
                   [&] { arrowsFlew = arrowsFlew || !FindObjectsOfType<ArrowProjectile>().empty(); }));
        ASSERT_TRUE(RunUntil([&] { return SquadHome(); }, 20.0f));
    }
    // Copied while the tower stands, so the target function never has to touch a tower that has
    // been destroyed.
    const glm::vec3 towerAt = tower->transform().Position() + glm::vec3(0, 1.0f, 0);
    ASSERT_TRUE(Defeat([&] { return towerAt; }, [&] { return !towerRef; }, 90.0f,
                       [&] { arrowsFlew = arrowsFlew || !FindObjectsOfType<ArrowProjectile>().empty(); }))
        << "the tower falls";
    EXPECT_TRUE(arrowsFlew) << "the tower shot at units in range";
    for (ResourceBox* box : Stage(2)->gameObject()->GetComponentsInChildren<ResourceBox>()) {
        Ref<ResourceBox> b = box;
        ASSERT_TRUE(RunUntil([&] { return SquadHome(); }, 20.0f));
        Drag(SpotAnchor(), box->transform().Position() + glm::vec3(0, 0.4f, 0));
        ASSERT_TRUE(RunUntil([&] { return !b; }, 30.0f));
    }

    // The last box of stage 2 completes the level, so this waits just two seconds after it breaks.
    ASSERT_TRUE(RunUntil([&] { return NewGameplayManager::Instance()->CurrentLevelCompleted(); }, 2.0f));
    EnemyCastle* castle = FindObjectOfType<EnemyCastle>();
    ASSERT_NE(castle, nullptr);
    Frames(30);
    ASSERT_NE(castle->PlayerLook(), nullptr);
    EXPECT_TRUE(castle->PlayerLook()->ActiveInHierarchy()) << "the castle is the player's";
    EXPECT_GE(squadSize, 1);
}

}  // namespace
}  // namespace fl
