// Where the camera stands as a stage is to be fought: after the opening flight and after a stage falls,
// every fighter of the current stage (with the tag over it) and every spot of the player's is on the
// screen and under none of the HUD's panels, on every screen shape the HUD is laid out for.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/UnitSpot.h"
#include "game/map/RegionMap.h"
#include "game/units/HealthBarUi.h"
#include "game/units/SquadUi.h"
#include "support/ScenarioRig.h"
#include "support/ShippedLevels.h"

namespace fl {
namespace {

class StageFraming : public test::ScenarioRig {
  protected:
    void PlayLevel(const std::string& scene, glm::ivec2 screen) {
        Restart();
        PlayerData& data = PlayerData::Instance();
        const int index = test::ShippedLevels::IndexOf(scene);
        ASSERT_GE(index, 0) << scene << " is in the list";
        data.LevelNumber = index + 1;
        data.CurrentLevelIndex = index;
        data.TutorialStage = 99;  // no tutorial step to draw the camera elsewhere
        ASSERT_TRUE(data.SaveInternal());
        BuildGame(false, screen);
        ASSERT_TRUE(Landed());
    }
    static const char* PanelAt(glm::vec2 point) {
        UiSystem::Instance()->Layout();
        for (const char* name :
             {"MainStorageUi", "CoinsUi", "SettingsButton", "UnitUpgradesButtonUi", "BattleProgressionUi"})
            for (RectTransform* r : FindObjectsOfType<RectTransform>())
                if (r->gameObject()->Name() == name && r->LaidOut() && r->ScreenRect().Contains(point))
                    return name;
        return nullptr;
    }
    // Each enemy fighter of the stage being played, its tag, and each spot: on screen, clear of the HUD.
    void ExpectStageInView(glm::ivec2 screen) {
        Camera* camera = Camera::Main();
        auto expectSeen = [&](const std::string& what, glm::vec3 world) {
            const glm::vec3 p = camera->WorldToScreenPoint(world);

            EXPECT_TRUE(p.z > 0 && p.x >= 0 && p.x <= static_cast<float>(screen.x) && p.y >= 0 &&
                        p.y <= static_cast<float>(screen.y))
                << what << " at " << p.x << ", " << p.y << " is off the screen";
            const char* panel = PanelAt({p.x, p.y});
            EXPECT_EQ(panel, nullptr) << what << " at " << p.x << ", " << p.y << " lies under " << panel;
        };
        int enemies = 0;
        for (const auto& e : Map()->GetGroupOfEnemies())
            if (IFightingObject* enemy = e.Get())
                for (const auto& u : enemy->GetFightingUnits()) {
                    if (!u || !u->GetGameObject()) continue;  // fallen
                    const Transform& body = u->GetGameObject()->transform();
                    expectSeen("an enemy", body.Position());
                    for (Transform* child : body.Children())
                        if (child->gameObject().GetComponent<HealthBarUi>() ||
                            child->gameObject().GetComponent<SquadUi>())
                            expectSeen("the " + child->gameObject().Name() + " over an enemy",
                                       child->Position() + glm::vec3(0, 0.3f, 0));
                    ++enemies;
                }
        EXPECT_GT(enemies, 0);
        for (const auto& s : Map()->Spots())
            if (s->gameObject()->ActiveInHierarchy()) expectSeen("a spot", s->transform().Position());
    }
};

TEST_F(StageFraming, TheStageToFightAndTheSpotsShowBetweenTheHudsPanels) {
    for (const char* scene : {"level01", "level03", "level04", "level06", "level07", "level10"})
        for (glm::ivec2 screen :
             {glm::ivec2{540, 960}, glm::ivec2{540, 1170}, glm::ivec2{360, 1000}, glm::ivec2{960, 540}}) {
            SCOPED_TRACE(std::string(scene) + " on " + std::to_string(screen.x) + " x " +
                         std::to_string(screen.y));
            PlayLevel(scene, screen);
            {
                SCOPED_TRACE("after the opening flight");
                ExpectStageInView(screen);
            }
            while (Map()->CurrentStageNumber() < Map()->StagesCount()) {
                DefeatEnemiesOf(Map()->CurrentStageNumber());
                Frames(60 * 3);  // the front line comes up, then the camera follows it
                SCOPED_TRACE("stage " + std::to_string(Map()->CurrentStageNumber()) +
                             ", after the one before fell");
                ExpectStageInView(screen);
            }
        }
}

}  // namespace
}  // namespace fl
