/*
 * Checks how level data becomes a playable level: first the arrangement of an enemy group's
 * fighters alone, then whole levels built from data, and last the refusal of levels that are too
 * large or named outside their folder. BuiltLevel prepares a small level with two stages; a test
 * adds to that data, calls Start, which builds from it and runs the first frames, and then
 * inspects the resulting objects. All additions therefore have to come before Start. The save data
 * and the data folder are shared by the process, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/core/Layers.h"
#include "engine/nav/Pathfinder.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/base/SingletonBase.h"
#include "game/command/LayersManager.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/LevelBuilder.h"
#include "game/content/MainSceneBuilder.h"
#include "game/content/UnitTemplates.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ArrowTower.h"
#include "game/environments/BuildingBase.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/ResourcesManager.h"
#include "game/environments/UnitSpot.h"
#include "game/map/EnemyCastle.h"
#include "game/map/EnemyGroupsLevelKind.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "game/ui/UIManager.h"
#include "game/units/Unit.h"
#include "game/units/UnitManager.h"
#include "support/LogCapture.h"
#include "support/PlayWorld.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// A group given by counts, with its list of placed fighters left empty, so that GroupFighters has
// to work out the places itself.
EnemyGroupData Counted(glm::vec3 centre, std::vector<UnitCountData> units) {
    EnemyGroupData g;
    g.position = centre;
    g.units = std::move(units);
    return g;
}

TEST(LevelBuilderLayout, CountedFightersStandInABlockFacingThePlayerWithArchersBehind) {
    const glm::vec3 centre{2, 0, 20};
    struct Case {
        std::vector<UnitCountData> units;
        std::vector<glm::vec3> offsets;  // from the centre, in the order the fighters come out
        std::vector<UnitType> kinds;
    };
    const UnitType W = UnitType::Warrior, A = UnitType::Archer, S = UnitType::SpearWarrior;
    // Offsets are multiples of kGroupSpacing, and a smaller z is nearer the player. A row is
    // centred on the group: four stand at -1.5, -0.5, 0.5 and 1.5, two at -0.5 and 0.5. Two rows
    // lie at z -0.5 and 0.5, which keeps the block centred in depth too. A count of zero gives no
    // fighters.
    const std::vector<Case> cases = {
        {{{W, 1}}, {{0, 0, 0}}, {W}},
        {{{W, 3}}, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {W, W, W}},
        // Six: a full front row of four, two centred behind it.
        {{{W, 6}},
         {{-1.5f, 0, -0.5f},
          {-0.5f, 0, -0.5f},
          {0.5f, 0, -0.5f},
          {1.5f, 0, -0.5f},
          {-0.5f, 0, 0.5f},
          {0.5f, 0, 0.5f}},
         {W, W, W, W, W, W}},
        // Archers written first still stand behind; the other kinds keep the order written.
        {{{A, 2}, {W, 2}, {S, 2}},
         {{-1.5f, 0, -0.5f},
          {-0.5f, 0, -0.5f},
          {0.5f, 0, -0.5f},
          {1.5f, 0, -0.5f},
          {-0.5f, 0, 0.5f},
          {0.5f, 0, 0.5f}},
         {W, W, S, S, A, A}},
        {{{W, 0}}, {}, {}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        auto fighters = EnemyGroupsLevelKind::GroupFighters(Counted(centre, cases[c].units));
        // Has to stop the test on a mismatch, since the loop below uses the fighter's index for
        // the expected offsets and kinds.
        ASSERT_EQ(fighters.size(), cases[c].offsets.size()) << "case " << c;
        for (size_t i = 0; i < fighters.size(); ++i) {
            EXPECT_EQ(fighters[i].first, cases[c].kinds[i]) << "case " << c << ", fighter " << i;
            const glm::vec3 expected = centre + cases[c].offsets[i] * EnemyGroupsLevelKind::kGroupSpacing;
            EXPECT_LT(glm::distance(fighters[i].second, expected), 1e-5f)
                << "case " << c << ", fighter " << i;
        }
    }
}

TEST(LevelBuilderLayout, NoTwoFightersOfALargeGroupOverlap) {
    auto fighters = EnemyGroupsLevelKind::GroupFighters(Counted(
        {0, 0, 30}, {{UnitType::ArmoredKnight, 13}, {UnitType::Archer, 14}, {UnitType::Warrior, 13}}));
    ASSERT_EQ(fighters.size(), 40u);
    glm::vec3 mean{0.0f};
    for (size_t i = 0; i < fighters.size(); ++i) {
        mean += fighters[i].second / 40.0f;
        // Starting at i + 1 visits each pair once, 40 * 39 / 2 = 780 in all. Two circles of radius
        // 0.35 stay clear of each other when their centres are at least 0.7 apart.
        for (size_t j = i + 1; j < fighters.size(); ++j)
            EXPECT_GE(glm::distance(fighters[i].second, fighters[j].second), 2 * 0.35f) << i << " and " << j;
    }
    // A row that is not full can pull the mean off centre, hence the half unit allowed.
    EXPECT_LT(glm::distance(mean, glm::vec3(0, 0, 30)), 0.5f) << "the block stands round its centre";
}

TEST(LevelBuilderLayout, PlacedFightersStandWhereWritten) {
    EnemyGroupData g;
    // Places written one by one bypass the block layout, and the order is kept as well: the archer
    // stays first here, whereas counted archers are moved behind.
    g.fighters = {{UnitType::Archer, {1, 0, 20}}, {UnitType::HeavyKnight, {-2, 0, 19}}};
    auto fighters = EnemyGroupsLevelKind::GroupFighters(g);
    ASSERT_EQ(fighters.size(), 2u);
    EXPECT_EQ(fighters[0].first, UnitType::Archer);
    EXPECT_EQ(fighters[1].second, glm::vec3(-2, 0, 19));
}

// A level built and initialised as a level start does, with the managers its units talk to.
class BuiltLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = test::PlayWorld::Start(folder.Path(), 5);

        level.groundX = {-12, 12};
        level.groundZ = {-4, 40};
        level.frontLine.center = {0, 0, 14};
        level.frontLine.spots.push_back({"barracks", {0, 0, 13}, true});
        for (int s = 1; s <= 2; ++s) {
            StageData stage;
            stage.number = s;
            // The lines are one stage depth apart: stage 1 starts at z 14 + 12 * 0 = 14 and stage
            // 2 at 14 + 12 * 1 = 26, where the land of stage 1 ends.
            stage.line = {0, 0, 14.0f + 12.0f * (s - 1)};
            stage.depth = 12;
            level.stages.push_back(stage);
        }
    }
    void TearDown() override {
        // The engine goes first, so that objects shutting down with it still find the player data.
        // After that the data and the folder override are dropped, and the next test starts from
        // neither.
        engine.reset();
        PlayerData::DestroyInstance();
        DataFolder::ClearOverride();
    }
    // Builds from `level` as it stands at this moment. The two frames give the new objects their
    // first updates before a test looks at them.
    RegionMap* Start() {
        map = LevelBuilder::Build(level)->GetComponent<RegionMap>();
        NewGameplayManager::Instance()->InitializeMap(LevelInfo{}, nullptr);
        engine->RunFrames(2);
        return map;
    }
    // Null for a number no stage has. The tests use the result straight away, so ask only for
    // stages that SetUp made, 1 and 2.
    MapStage* Stage(int number) const {
        for (MapStage* s : map->gameObject()->GetComponentsInChildren<MapStage>(true))
            if (s->StageNumber() == number) return s;
        return nullptr;
    }
    // The stage keeps groups and towers in one list under a shared type; the cast picks out those
    // that are a T and passes over the rest.
    template <class T>
    std::vector<T*> EnemiesOf(int stage) const {
        std::vector<T*> out;
        for (const auto& e : Stage(stage)->StageEnemies())
            if (auto* t = dynamic_cast<T*>(e.Get())) out.push_back(t);
        return out;
    }
    // Uses at, so a wrong index throws instead of reading past the end.
    UnitSpot* Spot(size_t i) const { return map->Spots().at(i).Get(); }

    test::TempFolder folder;
    std::unique_ptr<Engine> engine;
    LevelData level;
    // Null until Start has run, so Stage, EnemiesOf and Spot can only be used after it.
    RegionMap* map = nullptr;
};

TEST_F(BuiltLevel, BuildingsFeedTheirSpotsAndAHubOnAStagesLandWaitsForIt) {
    SpotData workers("workers", {-4, 0, 8}, false);
    workers.unitsTypes = {UnitType::Worker};
    // A row pairs a number of built buildings with a capacity. This spot has 2 places with nothing
    // built and would have 4 with one building; the home is not built, so 2 is expected below.
    workers.places = {{0, 2}, {1, 4}};
    level.frontLine.spots.push_back(workers);
    // One building is built by default here, so the second row applies and gives 6.
    level.frontLine.spots[0].places = {{0, 4}, {1, 6}};
    BuildingData barracks;
    barracks.position = {3, 0, 6};
    barracks.spot = "barracks";
    barracks.builtByDefault = true;
    level.buildings.push_back(barracks);
    BuildingData home;
    home.kind = BuildingKind::WorkerHome;
    home.position = {-4, 0, 5};
    home.spot = "workers";
    level.buildings.push_back(home);
    HubData grove;
    // Both objects stand at z 17 and 18, on the land of stage 1, which runs from 14 to 26.
    grove.objects = {{-6, 0, 17}, {-7, 0, 18}};
    grove.stage = 1;
    level.hubs.push_back(grove);
    BoxData box;  // keeps stage 1 standing
    box.position = {5, 0, 20};
    level.stages[0].boxes.push_back(box);
    Start();

    ASSERT_EQ(map->Buildings().size(), 2u);
    auto* built = map->Buildings()[0].Get();
    EXPECT_TRUE(built->Built());
    EXPECT_EQ(built->BuildingName(), "Barracks");
    ASSERT_EQ(Spot(0)->Buildings().size(), 1u);
    EXPECT_EQ(Spot(0)->Buildings()[0].Get(), built) << "tied to its spot by the spot's id";
    EXPECT_EQ(Spot(0)->Capacity(), 6) << "the spot's own table, one building built";
    EXPECT_EQ(Spot(1)->Buildings()[0].Get(), map->Buildings()[1].Get());
    EXPECT_FALSE(map->Buildings()[1]->Built());
    EXPECT_EQ(Spot(1)->Capacity(), 2);

    ResourceHub* hub = Stage(1)->gameObject()->GetComponentInChildren<ResourceHub>();
    ASSERT_NE(hub, nullptr) << "the hub belongs to the stage whose land it stands on";
    EXPECT_EQ(hub->ResourceViews().size(), 2u);
    // The pointer is kept across CompleteStage, so the same object is asked before and after. The
    // hub must have a child of this name, as the result of Find is used directly.
    GameObject* touch = &hub->transform().Find("Touch")->gameObject();
    EXPECT_FALSE(touch->ActiveSelf()) << "no workers before the stage falls";
    Stage(1)->CompleteStage(true);
    EXPECT_TRUE(touch->ActiveSelf());
}

TEST_F(BuiltLevel, AGroupAndATowerAreTheEnemiesOfTheirStage) {
    EnemyGroupData group = Counted({-3, 0, 19}, {{UnitType::Warrior, 2}, {UnitType::Archer, 1}});
    group.level = 2;
    level.stages[0].enemyGroups.push_back(group);
    TowerData tower;
    tower.position = {5, 0, 22};
    tower.level = 3;
    tower.radius = 5.5f;
    // Written by name in the data, the reward arrives at the tower as the id CoinId with the
    // amount 8.
    tower.reward = {{"coin", 8}};
    level.stages[0].towers.push_back(tower);
    TowerData own;
    own.position = {6, 0, 8};
    level.playerTowers.push_back(own);
    Start();

    auto groups = EnemiesOf<GroupOfEnemies>(1);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->Level(), 2);
    auto fighters = groups[0]->GetFightingUnits();
    ASSERT_EQ(fighters.size(), 3u);
    std::vector<UnitType> kinds;
    for (const auto& f : fighters) {
        ASSERT_TRUE(f);
        kinds.push_back(f->GetUnitType());
        EXPECT_TRUE(f->IsNpc());
        auto* unit = dynamic_cast<Unit*>(f.Get());
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->Level(), 1 + 2) << "the player's level 1 and the group's 2";
        // The centre is at z 19, so the fighters must still be near it after the first frames and
        // not at the origin.
        EXPECT_GT(unit->transform().Position().z, 18.0f);
    }
    // Sorting makes the check independent of the order in which the group lists its fighters. The
    // expected list follows the order of the enum's values, warriors before archers.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<UnitType>{UnitType::Warrior, UnitType::Warrior, UnitType::Archer}));

    auto towers = EnemiesOf<ArrowTower>(1);
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_TRUE(towers[0]->IsNpc());
    EXPECT_EQ(towers[0]->Level(), 3 + 1) << "its level and the player's archer level";
    EXPECT_FLOAT_EQ(towers[0]->DetectionRadius(), 5.5f);
    EXPECT_EQ(towers[0]->transform().Position(), glm::vec3(5, 0, 22));
    ASSERT_EQ(towers[0]->Reward().size(), 1u);
    EXPECT_EQ(towers[0]->Reward()[0], ResourceCost(ResourcesManager::CoinId, 8));
    // The group counts as one enemy however many fighters it has: one group and one tower make 2.
    EXPECT_EQ(Stage(1)->StageEnemies().size(), 2u);
    EXPECT_TRUE(Stage(2)->StageEnemies().empty());

    // The player's tower stands under the map, no stage's enemy.
    std::vector<ArrowTower*> all = map->gameObject()->GetComponentsInChildren<ArrowTower>();
    ASSERT_EQ(all.size(), 2u);
    // Does not rely on the order of the search. If both were enemies, the next check would fail.
    ArrowTower* player = all[0]->IsNpc() ? all[1] : all[0];
    EXPECT_FALSE(player->IsNpc());
    EXPECT_EQ(player->transform().Position(), glm::vec3(6, 0, 8));
    EXPECT_EQ(player->transform().Parent(), &map->transform());
    EXPECT_FALSE(map->IsCurrentStageCompleted());
}

TEST_F(BuiltLevel, StartUnitsLandOnTheirSpotAsMembersAndWalkToTheirPoints) {
    level.frontLine.spots[0].startUnits = {{UnitType::Warrior, 2}, {UnitType::Archer, 1}};
    SpotData archery{"archery", {2, 0, 13}, true};
    archery.unitsTypes = {UnitType::Archer};
    archery.startUnits = {{UnitType::Archer, 2}, {UnitType::Warrior, 3}};  // warriors refused here
    level.frontLine.spots.push_back(archery);
    // Pins the default that the crowded spot depends on: with four places, only four of its six
    // warriors may be taken.
    ASSERT_EQ(kSpotPlacesAtStart, 4);
    SpotData crowded{"crowded", {-2, 0, 13}, true};
    crowded.startUnits = {{UnitType::Warrior, 6}};  // more than its places
    level.frontLine.spots.push_back(crowded);
    // Leaves stage 1 with something to break, so it is not completed while the units walk.
    level.stages[0].boxes.push_back(BoxData{{0, 0, 20}, 0, 6, {}});
    Start();

    ASSERT_EQ(map->Spots().size(), 3u);
    const auto kindsOf = [](UnitSpot* spot) {
        std::vector<UnitType> kinds;
        for (const auto& u : spot->CurrentUnits())
            kinds.push_back(u ? u->GetUnitType() : UnitType::General);
        return kinds;
    };
    EXPECT_EQ(kindsOf(Spot(0)),
              (std::vector<UnitType>{UnitType::Warrior, UnitType::Warrior, UnitType::Archer}));
    EXPECT_EQ(kindsOf(Spot(1)), (std::vector<UnitType>{UnitType::Archer, UnitType::Archer}));
    EXPECT_EQ(kindsOf(Spot(2)), std::vector<UnitType>(4, UnitType::Warrior)) << "as many as it has places";
    for (size_t s = 0; s < 3; ++s)
        for (const auto& u : Spot(s)->CurrentUnits())
            EXPECT_FALSE(u->IsNpc());

    // Time enough for the units to walk from where they land to their own points.
    engine->RunFrames(240);
    for (size_t s = 0; s < 3; ++s) {
        UnitSpot* spot = Spot(s);
        // Member i belongs at CalcPosition(i), so the order of CurrentUnits also decides who
        // stands where.
        for (int i = 0; i < spot->MembersCount(); ++i) {
            Unit* unit = spot->CurrentUnits()[static_cast<size_t>(i)].Get();
            EXPECT_EQ(unit->Status(), UnitStatus::ReadyForMove) << "spot " << s << ", member " << i;
            EXPECT_LT(glm::distance(unit->transform().Position(), spot->CalcPosition(i)), 0.3f)
                << "spot " << s << ", member " << i;
        }
    }
    // With only Worker listed the answer is still 3, two warriors and an archer, so the list does
    // not name the kinds that are wanted.
    EXPECT_EQ(Spot(0)->CanMoveUnitsCount({UnitType::Worker}), 3) << "the squad can be sent at once";
}

TEST_F(BuiltLevel, TheCastleIsTheMapsEnemyCastle) {
    level.hasCastle = true;
    level.castle = {0, 0, 33};
    level.stages[1].boxes.push_back(BoxData{{4, 0, 30}, 0, 6, {}});
    Start();
    ASSERT_NE(map->EnemyCastle(), nullptr);
    EXPECT_EQ(map->EnemyCastle()->transform().Position(), glm::vec3(0, 0, 33));
    EXPECT_TRUE(map->EnemyCastle()->transform().IsChildOf(map->transform()));
}

TEST_F(BuiltLevel, ALevelResumedAtItsSecondStageStillGetsItsStartingSquad) {
    level.frontLine.spots[0].startUnits = {{UnitType::Warrior, 4}};
    // Each stage gets a group on its own land, at z 19 and z 31, so it can be told which stage was
    // skipped.
    level.stages[0].enemyGroups.push_back(Counted({0, 0, 19}, {{UnitType::Warrior, 2}}));
    level.stages[1].enemyGroups.push_back(Counted({0, 0, 31}, {{UnitType::Warrior, 2}}));
    // Has to come before Start, because the map takes up the saved stage while it is set up.
    PlayerData::Instance().ChangeCurrentStage(PlayerData::Instance().LevelNumber, 2);
    Start();
    engine->RunFrames(3);
    EXPECT_EQ(map->CurrentStageNumber(), 2);
    EXPECT_TRUE(EnemiesOf<GroupOfEnemies>(1).empty()) << "stage 1 was won before: its group is gone";
    EXPECT_EQ(EnemiesOf<GroupOfEnemies>(2).size(), 1u);
    EXPECT_EQ(Spot(0)->MembersCount(), 4);
    // Stage 2's line is at z 26. The spot was written at 13, one short of the front line's centre
    // at 14; if it keeps that distance it stands at 25, which the tolerance of 1.5 allows.
    EXPECT_NEAR(Spot(0)->transform().Position().z, 26.0f, 1.5f) << "the spot stands at stage 2's line";
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

// A level past the format's limits, or a name outside the levels folder, is refused by the game with
// one line, before anything of it is built.
TEST(LevelBuilderRefusal, ALevelPastItsLimitsOrOutsideTheFolderIsRefusedWithOneLine) {
    test::TempFolder content;
    std::filesystem::create_directories(content / "levels");
    const char* previous = std::getenv("FRONTLINE_CONTENT_DIR");
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    // The copy is also what the variable is set back to at the end.
    const std::string shipped = previous ? previous : "";
    // The temporary folder takes the place of the shipped one, so this file is brought along to
    // keep its absence from adding an error to the one counted below.
    std::filesystem::copy(std::filesystem::path(shipped) / "resources.json", content / "resources.json");
    // The entries are all alike, since only their number matters.
    const auto decor = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + "{\"position\":[1,2]}";
        return "{\"ground\": {\"x\": [-5, 5], \"z\": [0, 30]}, \"decor\": [" + list + "]}";
    };
    // An entry is 18 characters plus a comma, so 260000 of them come to about 4.9 MB. The 600 in
    // the next file take about 11 KB, which passes the size limit and so reaches the limit on
    // obstacles.
    test::TempFolder::WriteText(content / "levels" / "huge.json", decor(260000));  // 5 MB
    test::TempFolder::WriteText(content / "levels" / "crowded.json", decor(600));
    // This file exists where ../secret leads from the levels folder, so a refusal is due to the
    // name and not to a missing file.
    test::TempFolder::WriteText(content / "secret.json", "{}");
    ::setenv("FRONTLINE_CONTENT_DIR", content.Path().c_str(), 1);
    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case& c :
         {Case{"huge", "bytes a content file may have; not read"},
          Case{"crowded", "more than the 512 obstacles a level may have; the level is refused"},
          Case{"../secret", "not a level's scene name"}}) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts the count of errors at zero, and it is in place
        // before the engine is made.
        test::LogCapture log;
        Engine engine;
        Scene scene("Level", 99, false);
        EXPECT_FALSE(LevelBuilder::BuildScene(c.name, scene));
        ASSERT_EQ(log.Count(Log::Level::Error), 1u) << log.Lines().back().text;
        EXPECT_TRUE(log.Contains(c.says)) << log.Lines().back().text;
    }
    ::setenv("FRONTLINE_CONTENT_DIR", shipped.c_str(), 1);
}

}  // namespace
}  // namespace fl
