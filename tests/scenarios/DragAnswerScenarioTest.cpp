// A drag on level 1 says what its release would do while the finger holds it: over an enemy of the
// current stage the arrow turns to the success colour and the group rings green; over the next stage's
// group, whose tag is greyed, and over bare ground it does not, and the release floats the reason.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/fx/FloatingText.h"
#include "game/command/DragHighlight.h"
#include "game/command/MeshArrow.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/environments/UnitSpot.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "game/units/SquadUi.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

struct CommandCount {
    int commands = 0;
    void OnCommand() { ++commands; }
};

class DragAnswerScenario : public test::ScenarioRig {
  protected:
    void SetUp() override {
        ScenarioRig::SetUp();
        BuildGame();
        EventBus::Global().Register(InGameEvents::PlayerDidCommand, &count, &CommandCount::OnCommand);
    }
    void TearDown() override {
        EventBus::Global().Unregister(InGameEvents::PlayerDidCommand, &count, &CommandCount::OnCommand);
        ScenarioRig::TearDown();
    }
    UnitSpot* Spot() { return Map()->gameObject()->GetComponentInChildren<UnitSpot>(); }
    glm::vec3 SpotAnchor() { return Spot()->SnappingPoint()->transform().Position(); }
    static GroupOfEnemies* FirstGroup(MapStage* stage) {
        return stage->gameObject()->GetComponentInChildren<GroupOfEnemies>();
    }
    static glm::vec3 FighterOf(GroupOfEnemies* group) {
        return group->GetFightingUnits().front()->GetGameObject()->transform().Position();
    }
    static bool Floats(const std::string& word) {
        for (FloatingText* text : FindObjectsOfType<FloatingText>())
            if (text->Text() == word) return true;
        return false;
    }

    CommandCount count;
};

TEST_F(DragAnswerScenario, TheArrowTheTargetAndTheReleaseSayWhetherTheSquadWouldGo) {
    ASSERT_TRUE(Landed());
    Frames(60);  // the tutorial shows the pack first
    ASSERT_TRUE(RunUntil([&] { return Spot()->CanMoveUnitsCount({}) > 0; }, 5.0f));
    GroupOfEnemies* now = FirstGroup(Stage(1));
    GroupOfEnemies* later = FirstGroup(Stage(2));
    ASSERT_TRUE(now && later);
    Frames(12);
    EXPECT_TRUE(later->GetSquadUi()->OutOfReach()) << "the next stage's tag reads as not yet";
    EXPECT_FALSE(now->GetSquadUi()->OutOfReach());

    // Bare ground: off to the side of the way from the spot to the first group.
    const glm::vec3 bare = SpotAnchor() + glm::vec3(-4.0f, 0.0f, 1.5f);
    struct Case {
        const char* what;
        glm::vec3 at;
        GroupOfEnemies* group;  // the group the finger is over, or none
        MeshArrow::Aim aim;
        const char* word;  // what the release floats; empty: nothing, the squad goes
    };
    for (const Case& c :
         {Case{"the next stage", FighterOf(later), later, MeshArrow::Aim::Refused, "Out of reach"},
          Case{"bare ground", bare, nullptr, MeshArrow::Aim::Free, NewGameplayManager::kNoTargetWord},
          Case{"the current stage", FighterOf(now), now, MeshArrow::Aim::Sends, ""}}) {
        SCOPED_TRACE(c.what);
        const int before = count.commands;
        Ref<MeshArrow> arrow;
        bool ringShown = false, ringAccepts = false, othersDark = true;
        test::Fingers::Drag(*engine, *script, SpotAnchor(), c.at, [&] {
            arrow = FindObjectOfType<MeshArrow>();
            for (GroupOfEnemies* g : FindObjectsOfType<GroupOfEnemies>()) {
                DragHighlight* ring = g->gameObject()->GetComponentInChildren<DragHighlight>(true);
                ASSERT_NE(ring, nullptr);
                if (g == c.group) {
                    ringShown = ring->Shown();
                    ringAccepts = ring->ShowsAccept();
                } else {
                    othersDark = othersDark && !ring->Shown();
                }
            }
        });
        ASSERT_TRUE(arrow);
        EXPECT_EQ(arrow->CurrentAim(), c.aim);
        EXPECT_TRUE(othersDark) << "only the group under the finger rings";
        if (c.group) {
            EXPECT_TRUE(ringShown);
            EXPECT_EQ(ringAccepts, c.aim == MeshArrow::Aim::Sends);
        }
        const bool sends = std::string(c.word).empty();
        EXPECT_EQ(count.commands, before + (sends ? 1 : 0));
        if (!sends) {
            EXPECT_TRUE(Floats(c.word)) << "the release says why: " << c.word;
        }
        if (c.group) {
            DragHighlight* ring = c.group->gameObject()->GetComponentInChildren<DragHighlight>(true);
            EXPECT_FALSE(ring->Shown()) << "the ring goes with the finger";
        }
        Frames(90);
    }
}

}  // namespace
}  // namespace fl
