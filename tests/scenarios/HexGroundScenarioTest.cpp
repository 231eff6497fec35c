// Level 10, played on hex ground: its land changes hands stage by stage, through real drags.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/UnitSpot.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/HexStageLand.h"
#include "game/map/HexTile.h"
#include "game/map/MapEditor.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

// Drives level 10 on top of the scenario rig and reads the land back from the tiles' owners: 1 is
// the player, 2 the enemy, 0 no one. Start brings up the game from a prepared or an existing save,
// Land collects a stage's tiles and Owned counts them for one side. FightStage wins a stage by
// dragging squads at the nearest enemy. The test fights the first stage that way, restarts the
// game to see the land restored, then fells the other two stages directly.
class HexGroundScenario : public test::ScenarioRig {
  protected:
    // A save on level 10 (fourth in the list), then the game as it starts.
    void Start(bool freshSave) {
        // Must come before BuildGame, so that the game starts from these values. The index counts
        // from 0, hence 3 for the fourth level. With false, whatever has been saved decides.
        if (freshSave) {
            PlayerData& data = PlayerData::Instance();
            data.LevelNumber = 4;
            data.CurrentLevelIndex = 3;
        }
        BuildGame();
        Frames(250);  // the level loads and the camera flies in
    }
    MapEditor* Ground() { return FindObjectOfType<MapEditor>(); }
    // The tiles each stage holds, as they stand now.
    std::vector<HexTile*> Land(int stage) {
        std::vector<HexTile*> out;
        // A stage without land gives an empty list, which is why the test asserts that the lists
        // aren't empty before it compares counts.
        if (auto* land = Stage(stage)->gameObject()->GetComponentInChildren<HexStageLand>())
            for (const auto& t : land->Tiles())
                if (t) out.push_back(t.Get());
        return out;
    }
    static int Owned(const std::vector<HexTile*>& tiles, int owner) {
        int n = 0;
        for (HexTile* t : tiles)
            n += t->PlayerId() == owner;
        return n;
    }
    std::vector<UnitSpot*> FrontSpots() {
        std::vector<UnitSpot*> out;
        for (UnitSpot* s : Map()->gameObject()->GetComponentsInChildren<UnitSpot>())
            if (s->MoveWithFrontLine()) out.push_back(s);
        return out;
    }
    glm::vec3 NearestEnemyOf(int stage, glm::vec3 from) {
        // Stays the world's origin if the stage has no fighter left, so callers always get a point
        // to drag to.
        glm::vec3 best(0.0f);
        float bestDistance = 1e9f;
        for (const auto& e : Stage(stage)->StageEnemies()) {
            IFightingObject* enemy = e.Get();
            if (!enemy) continue;
            for (const auto& u : enemy->GetFightingUnits()) {
                if (!u) continue;
                // Aims 0.4 above the fighter's position, and the distance is measured to that
                // raised point.
                const glm::vec3 p = u->GetGameObject()->transform().Position() + glm::vec3(0, 0.4f, 0);
                if (glm::distance(p, from) < bestDistance) {
                    bestDistance = glm::distance(p, from);
                    best = p;
                }
            }
        }
        return best;
    }
    // Every spot at home sends its squad at the nearest enemy of the stage, until the stage falls.
    bool FightStage(int stage, float seconds) {
        // The budget is in frames, 7200 for 120 seconds, and is counted up in the body: 26 for
        // each drag, 10 for each wait. It's tested only between passes, so the last pass may
        // overrun it.
        for (int frame = 0; frame < static_cast<int>(seconds * 60);) {
            if (Map()->CurrentStageNumber() != stage) return true;
            bool sent = false;
            for (UnitSpot* spot : FrontSpots()) {
                // Skips an empty spot and one whose squad isn't all free to go: with 3 of 5
                // members ready it waits for the rest.
                if (spot->CanMoveUnitsCount({}) == 0 || spot->CanMoveUnitsCount({}) != spot->MembersCount())
                    continue;
                const glm::vec3 at = spot->SnappingPoint()->transform().Position();
                test::Fingers::Drag(*engine, *script, at, NearestEnemyOf(stage, at));
                frame += 26;
                sent = true;
            }
            // With no squad to send, time must still pass, or the loop would spin on the same
            // frame.
            if (!sent) {
                Frames(10);
                frame += 10;
            }
        }
        // Asks once more, since the stage may have fallen during the last pass.
        return Map()->CurrentStageNumber() != stage;
    }
};

TEST_F(HexGroundScenario, LevelTenIsWonStageByStageAndItsLandTurnsThePlayers) {
    Start(true);
    ASSERT_NE(Map(), nullptr);
    ASSERT_EQ(GameManager::Instance()->CurrentLevel()->SceneName, "level10");
    MapEditor* ground = Ground();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->DisplayedCells().size(), 250u);
    for (const char* paint : {"Paint"})
        for (Transform* child : Stage(1)->TerritoryMesh()->transform().Children())
            EXPECT_NE(child->gameObject().Name(), paint) << "no sand over the tiles";
    // Kept from before the fight, so the later checks look at these same tiles whatever their
    // stage holds by then.
    const std::vector<HexTile*> first = Land(1), second = Land(2), third = Land(3);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(Owned(first, 2), static_cast<int>(first.size()));
    // The player's base borders the enemy's land along the first stage's line.
    int bordered = 0;
    // Counts the player's tiles with at least one side drawn as a border.
    for (const auto& cell : ground->DisplayedCells())
        if (cell->PlayerId() == 1 && cell->LastSides() != HexTileSides::None) ++bordered;
    EXPECT_GE(bordered, 10) << "the seam between the lands is drawn";

    ASSERT_TRUE(FightStage(1, 120.0f)) << "the first stage is won by the squads";
    Frames(90);  // the wave of turning tiles
    EXPECT_EQ(Owned(first, 1), static_cast<int>(first.size())) << "the first stage's land is the player's";
    EXPECT_EQ(Owned(second, 2), static_cast<int>(second.size())) << "the second's is still the enemy's";
    for (HexTile* t : first)
        EXPECT_NEAR(t->Body()->transform().LocalPosition().y, 0.0f, 1e-4f) << "every tile has landed";

    // A restart resumes on stage 2 with the first stage's land the player's from the first frame.
    Frames(30);  // the stage is saved
    // Ends one game and begins another within the test. `ground`, `first`, `second` and `third`
    // point into the old one, so everything below asks for its tiles afresh.
    TearDown();
    SetUp();
    Start(false);
    ASSERT_EQ(Map()->CurrentStageNumber(), 2);
    EXPECT_EQ(Owned(Land(1), 1), static_cast<int>(Land(1).size()));
    EXPECT_EQ(Owned(Land(2), 2), static_cast<int>(Land(2).size()));

    // No drags from here: the outcome for the land is what counts, and the squads have shown their
    // part on stage 1.
    DefeatEnemiesOf(2);
    Frames(60);
    DefeatEnemiesOf(3);
    Frames(120);
    EXPECT_TRUE(Map()->IsCurrentStageCompleted());
    for (int stage = 1; stage <= 3; ++stage)
        EXPECT_EQ(Owned(Land(stage), 1), static_cast<int>(Land(stage).size())) << stage;
    // Goes over the whole ground, so tiles outside the three stages' lands are counted as well.
    int enemyTiles = 0, noOnes = 0;
    for (const auto& cell : Ground()->DisplayedCells()) {
        enemyTiles += cell->PlayerId() == 2;
        noOnes += cell->PlayerId() == 0;
    }
    EXPECT_EQ(enemyTiles, 0) << "the won level's land is all the player's";
    EXPECT_EQ(noOnes, 5) << "no one's meadows stay no one's";
}

}  // namespace
}  // namespace fl
