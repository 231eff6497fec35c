// A level opens saying what it is: its number, name and goal on a plate that goes on its own and takes
// no touch, and a resource strip that shows every resource the level asks for, at zero before the first
// piece comes in.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/core/save/PlayerData.h"
#include "game/ui/LevelGoalUi.h"
#include "game/ui/MainStorageUi.h"
#include "game/ui/ResourceText.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

class LevelOpening : public test::ScenarioRig {
  protected:
    LevelGoalUi* Goal() { return FindObjectOfType<LevelGoalUi>(); }
    MainStorageUi* Strip() { return FindObjectOfType<MainStorageUi>(true); }
    // What the strip's slot for the resource reads; empty when no slot shows it.
    std::string Slot(int resourceId) {
        UiText* slot = Strip()->SlotOf(resourceId);
        return slot && slot->gameObject()->ActiveInHierarchy() ? slot->Text() : std::string();
    }
};

TEST_F(LevelOpening, EachLevelOpensWithItsNumberNameAndGoalAndTheResourcesItUses) {
    BuildGame(true);
    ASSERT_TRUE(RunUntil([&] { return Goal() && Goal()->IsShown(); }, 2)) << "the plate comes with the level";
    EXPECT_EQ(Goal()->Title(), "Level 1: Green Fields");
    EXPECT_EQ(Goal()->Goal(), "Win all 2 stages and take the enemy castle");
    ASSERT_TRUE(Landed());
    EXPECT_TRUE(Goal()->IsShown()) << "it stays while the camera flies in";
    EXPECT_EQ(Slot(1), ResourceText::IconAndAmount(1, 0)) << "wood pays for the barracks";
    EXPECT_EQ(Slot(3), "") << "level 1 has no stone";
    ASSERT_TRUE(RunUntil([&] { return !Goal()->IsShown(); }, LevelGoalUi::ShownSeconds))
        << "it goes on its own";

    TapButton("CheatNextLevel");
    TapButton("CheatNextLevel");
    ASSERT_TRUE(RunUntil([&] { return PlayerData::Instance().LevelNumber == 3 && Goal()->IsShown(); }, 3));
    EXPECT_EQ(Goal()->Title(), "Level 3: Stone Ford");
    ASSERT_TRUE(Landed());
    EXPECT_EQ(Slot(1), ResourceText::IconAndAmount(1, 0));
    EXPECT_EQ(Slot(3), ResourceText::IconAndAmount(3, 0)) << "the archery is priced in stone";
}

}  // namespace
}  // namespace fl
