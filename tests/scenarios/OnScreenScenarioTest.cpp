// What the player must tap or read stays whole on a 540 × 960 screen: with the camera panned so that the
// level 1 barracks site, an enemy group or the pack sits at either edge, the price and the tag slide in
// whole and the tutorial's hand reaches in from the side with room; on level 6 each region's price box
// stands inside its gold border.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Ui.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/BuildUi.h"
#include "game/environments/UnitSpot.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/Region.h"
#include "game/map/RegionMap.h"
#include "game/map/RegionUi.h"
#include "game/tutorial/TutorialHand.h"
#include "game/units/SquadUi.h"
#include "game/units/Unit.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"
#include "support/ShippedLevels.h"

namespace fl {
namespace {

class OnScreenScenario : public test::ScenarioRig {
  protected:
    // Slides the camera sideways so that `world` is seen at screen x.
    static void PanTo(const glm::vec3& world, float screenX) {
        Camera* camera = Camera::Main();
        const float x = test::Fingers::Screen(world).x;
        const float perUnit = test::Fingers::Screen(world + glm::vec3(1, 0, 0)).x - x;
        Transform& t = camera->transform();
        t.SetPosition(t.Position() + glm::vec3((x - screenX) / perUnit, 0.0f, 0.0f));
    }
    static RectTransform::Rect ScreenRectOf(const Component* label) {
        UiSystem::Instance()->Layout();
        return label->GetComponent<RectTransform>()->ScreenRect();
    }
};

TEST_F(OnScreenScenario, PricesTagsAndTheHandStayWholeAtEitherEdge) {
    BuildGame(false, {540, 960});
    ASSERT_TRUE(Landed());
    Frames(60);  // the tutorial has shown the pack
    GameManager::Instance()->SetPlayerInputEnabled(false);
    BuildUi* price = Map()->gameObject()->GetComponentInChildren<BuildUi>();
    GroupOfEnemies* group = Map()->gameObject()->GetComponentInChildren<GroupOfEnemies>();
    TutorialHand* hand = FindObjectOfType<TutorialHand>();
    ASSERT_TRUE(price && group && hand);
    const glm::vec2 screen(540, 960);
    for (float edge : {536.0f, 4.0f}) {
        SCOPED_TRACE(edge > 270 ? "right edge" : "left edge");
        for (const Component* label :
             {static_cast<const Component*>(price), static_cast<const Component*>(group->GetSquadUi())}) {
            PanTo(label->transform().Position(), edge);
            Frames(1);
            const RectTransform::Rect r = ScreenRectOf(label);
            EXPECT_GE(r.min.x, 0.0f) << label->gameObject()->Name();
            EXPECT_LE(r.Max().x, screen.x) << label->gameObject()->Name();
        }
        PanTo(hand->transform().Position(), edge > 270 ? 470.0f : 70.0f);
        Frames(2);
        EXPECT_EQ(hand->ReachesFromLeft(), edge > 270);
        for (MeshRenderer* part : hand->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
            const float x = test::Fingers::Screen(part->transform().Position()).x;
            EXPECT_TRUE(x >= 0.0f && x <= screen.x) << part->gameObject()->Name() << " at " << x;
        }
    }
}

TEST_F(OnScreenScenario, ARegionsPriceBoxStandsInsideItsGoldBorder) {
    const int index = test::ShippedLevels::IndexOf("level06");
    ASSERT_GE(index, 0);
    for (glm::ivec2 shape : {glm::ivec2{540, 960}, {540, 1170}}) {
        SCOPED_TRACE(std::to_string(shape.y));
        Restart();
        PlayerData& data = PlayerData::Instance();  // a save that plays level 6
        data.LevelNumber = index + 1;
        data.CurrentLevelIndex = index;
        data.TutorialStage = 4;
        ASSERT_TRUE(data.SaveInternal());
        BuildGame(false, shape);
        ASSERT_TRUE(Landed());
        Frames(30);
        int regions = 0;
        for (Region* region : FindObjectsOfType<Region>()) {
            RegionUi* label = region->RegionUi();
            LineRenderer* border = region->Border();
            if (!label || !border || !label->gameObject()->ActiveInHierarchy()) continue;
            ++regions;
            glm::vec2 low(1e9f), high(-1e9f);
            for (const glm::vec3& p : border->Positions()) {
                const glm::vec2 s = test::Fingers::Screen(p);
                low = glm::min(low, s);
                high = glm::max(high, s);
            }
            const RectTransform::Rect r = ScreenRectOf(label);
            EXPECT_TRUE(r.min.x >= low.x && r.Max().x <= high.x && r.min.y >= low.y && r.Max().y <= high.y)
                << "region " << region->RegionId() << ": box " << r.min.x << ".." << r.Max().x
                << " in border " << low.x << ".." << high.x;
        }
        EXPECT_EQ(regions, 2);
    }
}

// Turned to 960 × 540, the squad is drawn at least two thirds as tall as upright, not half.
TEST_F(OnScreenScenario, TurnedTheFightersStayNearTheirUprightSize) {
    auto fighterHeight = [&](glm::ivec2 shape) {
        Restart();
        BuildGame(false, shape);
        EXPECT_TRUE(Landed());
        Frames(60);
        UnitSpot* spot = Map()->gameObject()->GetComponentInChildren<UnitSpot>();
        const glm::vec3 at = spot->CurrentUnits().front()->transform().Position();
        return test::Fingers::Screen(at + glm::vec3(0, 1.2f, 0)).y - test::Fingers::Screen(at).y;
    };
    const float upright = fighterHeight({540, 960});
    const float turned = fighterHeight({960, 540});
    EXPECT_GE(turned, 0.65f * upright) << turned << " px against " << upright << " px upright";
}

}  // namespace
}  // namespace fl
