/*
 * Checks the objects a battle is built from: the settings read from templates.json, the ring
 * meshes on the ground, enemy groups and towers, places that receive units, and the player's own
 * units. The settings test compares what was read with a default-constructed TemplateSettings. The
 * others set up a BattleRig first, make objects through the templates under a stage or the map,
 * and check them. The fight tests also start the rig and let game time pass, so that arrows,
 * deaths and walking really happen. Player data that affects levels is set before the objects are
 * made.
 */
#include "game/content/BattleTemplates.h"

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Lookup.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/Templates.h"
#include "game/content/UnitTemplates.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/flow/PlayerManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ArrowTower.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourceBox.h"
#include "game/environments/UnitSpot.h"
#include "game/map/CapturedEnvironment.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "game/units/ArrowProjectile.h"
#include "game/units/Health.h"
#include "game/units/HealthBarUi.h"
#include "game/units/SquadUi.h"
#include "game/units/WarriorUnit.h"
#include "support/BattleRig.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// True when at least one problem contains the fragment, so an empty report gives false.
bool Has(const ContentReport& report, const std::string& fragment) {
    for (const std::string& p : report.Problems())
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

// Good and bad values are mixed in the same sections, which shows that one bad field costs only
// itself: the bar's colour is still taken although its time and size are refused.
TEST(BattleTemplatesTest, TheBattlesValuesAreReadAndBadOnesKeepTheirDefaults) {
    test::TempFolder folder;
    const auto file = folder / "templates.json";
    test::TempFolder::WriteText(file, R"({
        "commandArrow": {"verticalOffset": 0.4, "successColor": "#00FF00", "failureColor": "grey"},
        "healthBar": {"timeToHide": -1, "size": [80, 0], "fillColor": "#FF000080", "flash": true},
        "arrowTower": {"healthBarHeight": 3.5, "rangeColor": "#112233"}
    })");
    ContentReport report;
    const TemplateSettings s = Templates::Read(file, report);
    // Untouched defaults to compare with, so the test does not repeat their values and keeps
    // working when they change.
    const TemplateSettings defaults;
    // Each expected problem has to start its place right after the full file path, which ties the
    // message to this file.
    const std::string at = file.string() + ": ";
    for (const char* where :
         {"/commandArrow/failureColor: expected a colour", "/healthBar/timeToHide: expected a number above 0",
          "/healthBar/size: expected two sizes above 0", "/healthBar/flash: unknown field"})
        EXPECT_TRUE(Has(report, at + where)) << where;
    EXPECT_FLOAT_EQ(s.CommandArrow.VerticalOffset, 0.4f);
    // Six hex digits carry no alpha, and the colour comes out fully opaque.
    EXPECT_EQ(s.CommandArrow.SuccessColor, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(s.CommandArrow.FailureColor, defaults.CommandArrow.FailureColor);
    EXPECT_EQ(s.HealthBar.TimeToHide, defaults.HealthBar.TimeToHide);
    // The pair is refused as a whole: the valid 80 is dropped together with the 0.
    EXPECT_EQ(s.HealthBar.Size, defaults.HealthBar.Size);
    // The last two of eight digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(s.HealthBar.FillColor.w, 128.0f / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.ArrowTower.HealthBarHeight, 3.5f);
    // The file wrote `rangeColor`, which does not set PlayerRangeColor.
    EXPECT_EQ(s.ArrowTower.PlayerRangeColor, defaults.ArrowTower.PlayerRangeColor);

    ContentReport shipped;
    Templates::Read(DataFolder::ContentPath() / "templates.json", shipped);
    // Adds one failure per problem, so a single run lists them all.
    for (const auto& p : shipped.Problems())
        ADD_FAILURE() << p;
}

// Every triangle of the flat pieces under `root` faces up: seen from above, none is culled away.
void ExpectFacingUp(GameObject* root) {
    int triangles = 0;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        const Mesh& mesh = *r->GetMesh();
        const auto& v = mesh.Vertices();
        const auto& i = mesh.Indices();
        for (size_t t = 0; t + 2 < i.size(); t += 3, ++triangles) {
            const glm::vec3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
            // The cross product points to the side from which the corners run counter-clockwise.
            // With a = (0,0,0), b = (0,0,1), c = (1,0,0) it is (0,1,0), facing up; swapping b and
            // c gives y = -1. The positions are the mesh's own, with no transform applied.
            ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << r->gameObject()->Name() << " triangle " << t / 3;
        }
    }
    // A root without meshes would otherwise pass, as the loops would have nothing to refuse.
    EXPECT_GT(triangles, 40);
}

TEST(BattleTemplatesTest, RingsOnTheGroundFaceTheCamera) {
    test::BattleRig rig;
    ArrowTower* tower = BattleTemplates::MakeArrowTower(false, 1, 3.0f, {}, nullptr);
    ASSERT_NE(tower->RangeUi(), nullptr);
    ExpectFacingUp(tower->RangeUi());
    CapturedEnvironment* place = BattleTemplates::MakeCapturedPlace(nullptr);
    ExpectFacingUp(place->HoverObject());
}

// gtest builds a new fixture for each test, so each fight starts with a new rig.
class BattleTemplatesFightTest : public ::testing::Test {
  protected:
    test::BattleRig rig_;
};

TEST_F(BattleTemplatesFightTest, AnEnemyGroupStandsAtItsFightersCentreAndGoesWithThem) {
    // Enemy levels follow the player's upgrades, so this decides the levels expected below.
    PlayerData::Instance().WarriorUnitLevel = 2;
    MapStage* stage = rig_.Stage(1);
    GroupOfEnemies* group = BattleTemplates::MakeEnemyGroup(1,
                                                            {{UnitType::Warrior, {-1, 0, 20}},
                                                             {UnitType::SpearWarrior, {1, 0, 20}},
                                                             {UnitType::Archer, {0, 0, 23}}},
                                                            stage->gameObject());
    // Turns false once the group's object is destroyed, which the end of the test relies on.
    Ref<GameObject> object(group->gameObject());
    rig_.Start();

    // The mean of the three positions: x is (-1 + 1 + 0) / 3 = 0 and z is (20 + 20 + 23) / 3 = 21.
    EXPECT_EQ(group->transform().Position(), glm::vec3(0, 0, 21));
    const auto units = group->GetFightingUnits();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(group->UnitsCountAtStart(), 3);
    BalanceManager* balance = BalanceManager::Instance();
    const int expected[] = {3, 3, 2};  // warrior upgrade 2 + 1 for both warriors; archer 1 + 1
    for (size_t i = 0; i < units.size(); ++i) {
        auto* unit = dynamic_cast<WarriorUnit*>(units[i].Get());
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->IsNpc());
        EXPECT_EQ(unit->gameObject()->Layer(), Layers::NameToLayer("Enemy"));
        EXPECT_EQ(unit->Level(), expected[i]);
        EXPECT_EQ(unit->GetComponent<Health>()->MaximumHealth,
                  balance->GetHealth(unit->GetUnitType(), expected[i]));
        EXPECT_NEAR(unit->transform().Forward().z, -1.0f, 1e-4f) << "facing south";
    }
    ASSERT_NE(group->GetSquadUi(), nullptr);
    EXPECT_TRUE(group->GetSquadUi()->IsNpc());
    // One level is shown for the whole group: 3, although its archer is at 2.
    EXPECT_EQ(group->GetSquadUi()->ShownLevel(), 3);
    EXPECT_GT(group->GetSquadUi()->transform().Position().y, 1.0f);

    // The stage counts the group as one enemy, not as three fighters.
    ASSERT_EQ(stage->StageEnemies().size(), 1u);
    for (const Ref<IFightingUnit>& u : units)
        u->GetGameObject()->GetComponent<Health>()->Kill(nullptr, nullptr);
    // One frame is too short for the group to notice its losses; the further 0.2 seconds are
    // enough for it to go and for the stage to complete.
    rig_.Seconds(1.0f / 60.0f);
    EXPECT_TRUE(object) << "noticed at the group's next check";
    rig_.Seconds(0.2f);
    EXPECT_FALSE(object);
    EXPECT_TRUE(stage->IsStageCompleted());
}

TEST_F(BattleTemplatesFightTest, AnEnemyTowerShootsRealArrowsAtUnitsInRangeAndFallsWithItsReward) {
    // The tower takes its level from the archer upgrade: 2 + 1 = 3.
    PlayerData::Instance().ArcherUnitLevel = 2;
    MapStage* stage = rig_.Stage(1);
    ArrowTower* tower = BattleTemplates::MakeArrowTower(true, 1, 5.0f, {{2, 9}}, stage->gameObject());
    tower->transform().SetPosition({0, 0, 16});
    Ref<GameObject> object(tower->gameObject());
    rig_.Start();
    EXPECT_EQ(tower->Level(), 3);
    BalanceManager* balance = BalanceManager::Instance();
    Health* health = tower->GetHealthComponent();
    EXPECT_EQ(health->MaximumHealth, balance->GetArrowTowerHealth(3));
    EXPECT_EQ(tower->gameObject()->Layer(), Layers::NameToLayer("Enemy"));
    EXPECT_EQ(tower->GetSquadUi()->ShownLevel(), 3);
    EXPECT_TRUE(tower->GetSquadUi()->IsNpc());
    ASSERT_NE(tower->RangeUi(), nullptr);
    // The range passed to the template becomes the ring's scale.
    EXPECT_EQ(tower->RangeUi()->transform().LocalScale(), glm::vec3(5.0f));
    ASSERT_NE(tower->gameObject()->GetComponentInChildren<HealthBarUi>(), nullptr);

    WarriorUnit* unit = rig_.PlayerUnit(UnitType::Warrior);  // at the spot, 3 from the tower
    Health* unitHealth = unit->GetComponent<Health>();
    const int full = unitHealth->CurrentHealth;
    // Waits in two steps, first for an arrow to exist and then for health to drop, so damage
    // without a flying arrow would not pass.
    ASSERT_TRUE(rig_.RunUntil([&] { return !FindObjectsOfType<ArrowProjectile>().empty(); }, 1.0f));
    ASSERT_TRUE(rig_.RunUntil([&] { return unitHealth->CurrentHealth < full; }, 3.0f)) << "the arrow lands";
    // The wait ended at the first loss of health, so exactly one hit is expected here.
    EXPECT_EQ(unitHealth->CurrentHealth, full - balance->GetArrowTowerDamage(3));

    tower->OnApplyDamage(10000);
    rig_.Seconds(0.05f);
    EXPECT_FALSE(object);
    // The reward may lie on the ground as several pieces, so their capacities are added up; 2 is
    // the resource id and 9 the amount given when the tower was made.
    int coins = 0;
    for (Resource* r : FindObjectsOfType<Resource>())
        if (r->ResourceId() == 2) coins += r->Capacity();
    EXPECT_EQ(coins, 9);
    rig_.Seconds(0.2f);
    EXPECT_TRUE(stage->IsStageCompleted());
}

TEST_F(BattleTemplatesFightTest, PlacesThatReceiveUnitsSendThemToTheirSnappingPoint) {
    CapturedEnvironment* place = BattleTemplates::MakeCapturedPlace(rig_.Map()->gameObject());
    place->transform().SetPosition({-4, 0, 9});
    ArrowTower* tower = BattleTemplates::MakeArrowTower(false, 1, 3.0f, {}, rig_.Map()->gameObject());
    tower->transform().SetPosition({5, 0, 8});
    GameObject* box = Templates::MakeResourceBox({}, 50, rig_.Map()->gameObject());
    box->transform().SetPosition({1, 0, 5});
    rig_.Start();
    // Gives the three different classes one type, their shared IMoveTo interface, so that a single
    // loop can run over them.
    struct Case {
        IMoveTo* to;
    };
    for (const Case& c : {Case{place}, Case{tower}, Case{box->GetComponent<ResourceBox>()}}) {
        WarriorUnit* unit = rig_.PlayerUnit(UnitType::Warrior);
        rig_.Seconds(0.1f);
        const glm::vec3 goal = c.to->SnappingPoint()->transform().Position();
        // Drops the height, so that a snapping point above or below the unit does not add to the
        // distance.
        const auto flat = [](const glm::vec3& p) { return glm::vec2(p.x, p.z); };
        // Measured before the order is given, as the later check compares against it.
        const float before = glm::distance(flat(unit->transform().Position()), flat(goal));
        c.to->ReceiveUnits({Ref<Unit>(unit)}, glm::vec3(0.0f), 0.0f);
        EXPECT_EQ(unit->Status(), UnitStatus::MovingToFight);
        EXPECT_LT(glm::distance(flat(unit->LastDestination()), flat(goal)), 0.3f);
        rig_.Seconds(0.5f);
        // Asks for progress, not arrival: a unit that began 5 away has to be nearer than 4.7 after
        // half a second.
        EXPECT_LT(glm::distance(flat(unit->transform().Position()), flat(goal)), before - 0.3f)
            << "on its way";
        // Taking in a unit does not use up room; the count is still 1000 afterwards.
        EXPECT_EQ(c.to->CanReceiveUnitsCount(), 1000);
    }
}

// The player's units are made from the templates the players list gives player 1: the list says what a
// barracks or a level start makes, down to a template that names nothing.
TEST_F(BattleTemplatesFightTest, PlayerUnitsAreMadeFromThePlayersList) {
    PlayerInfo human;
    human.Id = 1;
    // A knight's template in the warrior's field on purpose: if units were made by kind alone,
    // asking for a warrior would give a warrior and the list's part would go unseen.
    human.WarriorTemplate = "player_armored_knight";
    human.ArcherTemplate = "player_dragon";
    human.WorkerUnitTemplate = "player_worker";
    human.ArmoredKnightTemplate = "player_armored_knight";
    PlayerManager::Instance()->SetPlayersInfo(PlayersInfo({human}));
    struct Case {
        UnitType asked;
        // Empty when no unit should be made, as for the archer, whose template name matches
        // nothing.
        std::optional<UnitType> made;
    };
    const Case cases[] = {{UnitType::Warrior, UnitType::ArmoredKnight},
                          {UnitType::Archer, std::nullopt},
                          {UnitType::Worker, UnitType::Worker},
                          {UnitType::SpearWarrior, UnitType::SpearWarrior}};  // no field: made by kind
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(UnitTypeName(c.asked)));
        Unit* unit = UnitTemplates::MakePlayerUnit(c.asked, rig_.Map()->gameObject());
        // Both have to agree, so past this line a null unit is the expected result, and the loop
        // moves on before either the unit or the empty `made` is read.
        ASSERT_EQ(unit != nullptr, c.made.has_value());
        if (!unit) continue;
        EXPECT_EQ(unit->GetUnitType(), *c.made);
        // Units that are not a WarriorUnit give null here and skip the check.
        if (auto* fighter = dynamic_cast<WarriorUnit*>(unit)) {
            EXPECT_FALSE(fighter->IsNpc());
        }
    }
}

}  // namespace
}  // namespace fl
