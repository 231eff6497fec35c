// Level 3's watch post, met through the player's hand: it lights up under a dragging finger and takes
// the archers of a drag that ends on it, and nothing else.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/UnitSpot.h"
#include "game/map/CapturedEnvironment.h"
#include "game/map/RegionMap.h"
#include "game/units/Unit.h"
#include "game/units/WarriorUnit.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"
#include "support/ShippedLevels.h"

namespace fl {
namespace {

class CapturedPlaceScenario : public test::ScenarioRig {
  protected:
    void SetUp() override {
        ScenarioRig::SetUp();
        const int index = test::ShippedLevels::IndexOf("level03");
        ASSERT_GE(index, 0) << "level03 is in the list";
        PlayerData::Instance().LevelNumber = index + 1;
        PlayerData::Instance().CurrentLevelIndex = index;
        BuildGame();
        ASSERT_TRUE(Landed());
    }
    // The spot whose squad at the start is of that kind.
    UnitSpot* SpotOf(UnitType kind) {
        for (UnitSpot* s : Map()->gameObject()->GetComponentsInChildren<UnitSpot>())
            if (!s->CurrentUnits().empty() && s->CurrentUnits().front()->GetUnitType() == kind) return s;
        return nullptr;
    }
    static bool Home(UnitSpot* s) {
        return s->MembersCount() > 0 && s->CanMoveUnitsCount({}) == s->MembersCount();
    }
    static int Away(UnitSpot* s) { return s->MembersCount() - s->CanMoveUnitsCount({}); }
};

TEST_F(CapturedPlaceScenario, TheWatchPostTakesTheArchersOfADragThatEndsOnIt) {
    CapturedEnvironment* post = FindObjectOfType<CapturedEnvironment>();
    ASSERT_NE(post, nullptr) << "level 3 has its watch post";
    EXPECT_EQ(post->ReceiveUnitType(), std::vector<UnitType>{UnitType::Archer});
    UnitSpot* archers = SpotOf(UnitType::Archer);
    ASSERT_NE(archers, nullptr);
    UnitSpot* warriors = SpotOf(UnitType::Warrior);
    ASSERT_NE(warriors, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Home(archers) && Home(warriors); }, 8.0f)) << "both squads stand home";
    GameObject* highlight = post->HoverObject();
    ASSERT_NE(highlight, nullptr);
    EXPECT_FALSE(highlight->ActiveSelf());
    const glm::vec3 at = post->transform().Position() + glm::vec3(0, 0.4f, 0);

    // The warriors' spot has nothing the post takes: the finger lights it up, the release sends no one.
    bool litUnderTheFinger = false;
    test::Fingers::Drag(*engine, *script, warriors->SnappingPoint()->transform().Position(), at,
                        [&] { litUnderTheFinger = highlight->ActiveSelf(); });
    EXPECT_TRUE(litUnderTheFinger);
    Frames(2);
    EXPECT_FALSE(highlight->ActiveSelf()) << "off once the finger has gone";
    EXPECT_EQ(Away(warriors), 0);

    // The archers go, and stand where the post says.
    const int sent = archers->CanMoveUnitsCount({});
    test::Fingers::Drag(*engine, *script, archers->SnappingPoint()->transform().Position(), at);
    EXPECT_EQ(Away(archers), sent);
    EXPECT_EQ(Away(warriors), 0);
    const glm::vec3 stand = post->SnappingPoint()->transform().Position();
    for (const auto& u : archers->CurrentUnits()) {
        ASSERT_TRUE(u);
        EXPECT_EQ(u->Status(), UnitStatus::MovingToFight);
        EXPECT_LT(glm::distance(glm::vec2(u->LastDestination().x, u->LastDestination().z),
                                glm::vec2(stand.x, stand.z)),
                  1.5f);
    }
    // From the post they reach the group standing in front of it and shoot it.
    EXPECT_TRUE(RunUntil(
        [&] {
            for (const auto& u : archers->CurrentUnits())
                if (auto* archer = dynamic_cast<WarriorUnit*>(u.Get()); archer && archer->IsAttacking())
                    return true;
            return false;
        },
        10.0f));
}

}  // namespace
}  // namespace fl
