/*
 * Takes a hex ground from level JSON to tiles in a scene. The first tests write a small level to a
 * temporary file, load it and compare the owners, the size and the exact problem texts. The later
 * ones pass the loaded level to the builder and look at the tiles, their borders and the land each
 * stage holds. Stages have to exist before the hex ground is built, because each gets a land
 * component with the tiles in its strip. Completing a stage then hands those tiles to the player,
 * over time or at once, depending on whether its territory is still shown.
 */
#include "game/map/HexGroundLevelKind.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/LevelFile.h"
#include "game/core/flow/PlayerManager.h"
#include "game/map/HexStageLand.h"
#include "game/map/HexTile.h"
#include "game/map/MapEditor.h"
#include "game/map/MapStage.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

const std::set<std::string> kResources = {"wood", "coin", "stone", "iron"};
const std::set<int> kPlayers = {1, 2};

// A small valid level with a hex ground; each case below changes one place of it.
nlohmann::ordered_json BaseLevel() {
    // The numbers fit together. The ground's middle is (0, 20). Ten rows 3 apart reach over 27 of
    // its 40 in z, and six columns about 3.46 apart fit its width of 20. The stages cover z from
    // 14 to 26 and from 26 to 38, so they touch without overlapping. A change here shifts the tile
    // counts and places the tests below rely on.
    return nlohmann::ordered_json::parse(R"({
      "ground": {"x": [-10, 10], "z": [0, 40]},
      "hexGround": {"size": [6, 10], "outerRadius": 2, "owner": 1},
      "camera": {"playerBase": [0, 5], "finish": [0, 30]},
      "frontLine": {"center": [0, 14], "spots": [{"id": "a", "position": [0, 13]}]},
      "stages": [
        {"number": 1, "line": [0, 14], "depth": 12,
         "enemyGroups": [{"position": [0, 18], "units": [{"kind": "Warrior", "count": 2}]}]},
        {"number": 2, "line": [0, 26], "depth": 12,
         "enemyGroups": [{"position": [0, 30], "units": [{"kind": "Warrior", "count": 2}]}]}
      ]
    })");
}

struct Loaded {
    std::optional<LevelData> level;
    std::vector<std::string> problems;  // without the file name
};

Loaded Load(const nlohmann::ordered_json& json) {
    test::TempFolder dir;
    auto file = dir.Path() / "level.json";
    // The stream is a temporary, so it is closed and its text written out by the end of this
    // statement, before the loader opens the file.
    std::ofstream(file) << json.dump(2);
    ContentReport report;
    Loaded out;
    out.level = LevelFile::Load(file, report, kResources, kPlayers);
    for (const std::string& p : report.Problems()) {
        // rfind with position 0 finds the text only at the very start, so this means "begins
        // with". The 2 added below cuts off the colon and the space after the file name.
        EXPECT_EQ(p.rfind(file.string() + ": ", 0), 0u) << "every problem names the file: " << p;
        out.problems.push_back(p.substr(file.string().size() + 2));
    }
    return out;
}

TEST(HexGroundLevelKind, OwnersGoToTheWholeGroundThenRowsThenSingleTiles) {
    auto json = BaseLevel();
    // The three layers overlap on purpose of the checks below: row 2 is no one's except for tile
    // (0, 2), and rows 4 to 9 are player 2's except for tile (5, 9). Rows 0, 1 and 3 are not named
    // and keep the ground's owner, 1.
    json["hexGround"]["rows"] = nlohmann::ordered_json::parse(R"([{"from": 4, "to": 9, "owner": 2},
                                                                   {"from": 2, "owner": 0}])");
    json["hexGround"]["tiles"] = nlohmann::ordered_json::parse(R"([{"column": 5, "row": 9, "owner": 1},
                                                                    {"column": 0, "row": 2, "owner": 2}])");
    Loaded loaded = Load(json);
    ASSERT_TRUE(loaded.level);
    EXPECT_TRUE(loaded.problems.empty()) << ::testing::PrintToString(loaded.problems);
    ASSERT_TRUE(loaded.level->hexGround);
    const HexGroundData& g = *loaded.level->hexGround;
    EXPECT_EQ(g.columns, 6);
    EXPECT_EQ(g.rows, 10);
    EXPECT_EQ(g.outerRadius, 2.0f);
    EXPECT_EQ(g.center, glm::vec3(0, 0, 20)) << "the middle of the ground unless written";
    EXPECT_EQ(g.Owner(3, 0), 1);
    EXPECT_EQ(g.Owner(3, 1), 1);
    EXPECT_EQ(g.Owner(3, 2), 0) << "a row alone: from without to";
    EXPECT_EQ(g.Owner(0, 2), 2) << "a single tile over its row";
    EXPECT_EQ(g.Owner(3, 3), 1);
    EXPECT_EQ(g.Owner(0, 4), 2);
    EXPECT_EQ(g.Owner(4, 9), 2);
    EXPECT_EQ(g.Owner(5, 9), 1);
    EXPECT_EQ(g.Owner(6, 0), 0) << "outside the grid: no one's";
    EXPECT_EQ(g.Owner(-1, 3), 0);
}

TEST(HexGroundLevelKind, TheInnerRadiusMayBeWrittenInstead) {
    auto json = BaseLevel();
    json["hexGround"].erase("outerRadius");
    // The level stores only the outer radius, so the inner one is converted on loading: 1.5 /
    // 0.8660254 is about 1.732.
    json["hexGround"]["innerRadius"] = 1.5;
    json["hexGround"]["center"] = {1, 19};
    Loaded loaded = Load(json);
    ASSERT_TRUE(loaded.level && loaded.level->hexGround);
    EXPECT_TRUE(loaded.problems.empty()) << ::testing::PrintToString(loaded.problems);
    EXPECT_NEAR(loaded.level->hexGround->outerRadius * 0.8660254f, 1.5f, 1e-5f);
    EXPECT_EQ(loaded.level->hexGround->center, glm::vec3(1, 0, 19));
    // Without a hex ground the level has none.
    json.erase("hexGround");
    EXPECT_FALSE(Load(json).level->hexGround);
}

TEST(HexGroundLevelKind, EveryMistakeIsNamedByItsPlace) {
    struct Case {
        const char* what;
        const char* patch;  // merged into hexGround
        const char* problem;
        bool keepsGround;  // the rest of the hex ground is still read
    };
    // Mistakes in the size cost the whole hex ground, since no grid can be laid without it; for
    // the others the faulty part is dropped and the grid stays. 100 by 100 passes the limit for
    // each side but makes 10000 tiles. That grid would also be wider than the ground, yet only the
    // tile count may be reported, as each case allows exactly one problem.
    const Case cases[] = {
        {"size missing", R"({"size": null})", "/hexGround/size: missing; expected [columns, rows]", false},
        {"size of halves", R"({"size": [6.5, 10]})",
         "/hexGround/size: expected [columns, rows] as whole numbers from 1 to 100, found 6.5", false},
        {"no rows", R"({"size": [6, 0]})", "/hexGround/size: expected [columns, rows] as whole numbers",
         false},
        {"size below zero", R"({"size": [-1, -1]})",
         "/hexGround/size: expected [columns, rows] as whole numbers", false},
        {"size not a pair", R"({"size": [6]})", "/hexGround/size: expected two numbers [x, y], found", false},
        {"too many tiles", R"({"size": [100, 100], "outerRadius": 0.25})",
         "/hexGround/size: expected at most 4096 tiles, found 10000", false},
        {"off the ground", R"({"size": [20, 10]})",
         "/hexGround/size: expected the tiles' centres on the ground", false},
        {"both radii", R"({"innerRadius": 1.7})",
         "/hexGround/innerRadius: expected outerRadius or innerRadius, not both", true},
        {"radius too small", R"({"outerRadius": 0.1})",
         "/hexGround/outerRadius: expected a radius from 0.25 to 20", true},
        {"owner not a player", R"({"owner": 7})",
         "/hexGround/owner: no player 7 in the players list; expected 0 (no one), 1, 2", true},
        {"owner below 0", R"({"owner": -1})", "/hexGround/owner: expected a player id (0: no one) from 0 to",
         true},
        {"row past the grid", R"({"rows": [{"from": 2, "to": 10, "owner": 2}]})",
         "/hexGround/rows/0/to: expected a row of the grid from 0 to 9", true},
        {"rows backwards", R"({"rows": [{"from": 5, "to": 3, "owner": 2}]})",
         "/hexGround/rows/0/to: expected a row from 5 on, found 3", true},
        {"row without owner", R"({"rows": [{"from": 5}]})", "/hexGround/rows/0/owner", true},
        {"tile past the grid", R"({"tiles": [{"column": 6, "row": 0, "owner": 2}]})",
         "/hexGround/tiles/0/column: expected a column of the grid from 0 to 5", true},
        {"tile of a stranger", R"({"tiles": [{"column": 1, "row": 1, "owner": 3}]})",
         "/hexGround/tiles/0/owner: no player 3", true},
        {"misspelt field", R"({"colour": "#FFFFFF"})", "/hexGround/colour: unknown field", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto json = BaseLevel();
        // A merge patch replaces the fields it names and leaves the rest: null removes a field,
        // and an array is replaced as a whole. That is how "size missing" loses its size, and how
        // innerRadius comes to stand beside the outerRadius already there.
        json["hexGround"].merge_patch(nlohmann::ordered_json::parse(c.patch));
        Loaded loaded = Load(json);
        ASSERT_TRUE(loaded.level) << "a mistake in the hex ground never costs the level";
        ASSERT_EQ(loaded.problems.size(), 1u) << ::testing::PrintToString(loaded.problems);
        // Only the beginning has to match, so a case may leave out the tail of a message, such as
        // the value that was found.
        EXPECT_EQ(loaded.problems[0].rfind(c.problem, 0), 0u) << loaded.problems[0];
        EXPECT_EQ(loaded.level->hexGround.has_value(), c.keepsGround);
        if (c.keepsGround) {
            // 6 columns by 10 rows: the owners keep their full number even when a row or a tile
            // was refused.
            EXPECT_EQ(loaded.level->hexGround->owners.size(), 60u);
        }
    }
    auto json = BaseLevel();
    // Not an object at all, so there is nothing to merge into and this case stands outside the
    // table. Here the whole message has to match.
    json["hexGround"] = 3;
    Loaded loaded = Load(json);
    ASSERT_TRUE(loaded.level);
    EXPECT_FALSE(loaded.level->hexGround);
    ASSERT_EQ(loaded.problems.size(), 1u) << ::testing::PrintToString(loaded.problems);
    EXPECT_EQ(loaded.problems[0], "/hexGround: expected an object, found number 3");
}

class HexGroundBuild : public ::testing::Test {
  protected:
    // The ids are the owners used in the level JSON, 1 for the player and 2 for the enemy, each
    // with its own border material. Owner 0, no one, has no entry.
    HexGroundBuild() {
        TweenSystem::Current();
        PlayerInfo human, enemy;
        human.Id = 1;
        human.BorderMaterial = ModelKit::SideColor(ModelKit::Side::Player);
        enemy.Id = 2;
        enemy.BorderMaterial = ModelKit::SideColor(ModelKit::Side::Enemy);
        PlayerManager::Instance()->SetPlayersInfo(PlayersInfo({human, enemy}));
    }

    // The level's hex ground built over two bare stages, as the level builder lays it after them.
    MapEditor& Build(const LevelData& level) {
        map_ = GameObject::Create("RegionMap");
        // Stages go into the setup in the level's order, so index 0 is stage 1. They are made
        // before the hex ground is built, which hangs its land below them.
        for (const StageData& s : level.stages) {
            GameObject* stageObject = GameObject::Create("Stage", map_);
            GameObject* territory = GameObject::Create("Territory", stageObject);
            auto* stage = stageObject->AddComponent<MapStage>();
            stage->Configure(s.number, nullptr, territory, s.depth);
            setup_.stages.emplace_back(stage);
        }
        LevelBuildContext context{map_, setup_};
        HexGroundLevelKind::Build(level, context);
        return *map_->GetComponentInChildren<MapEditor>();
    }

    Engine engine_;
    GameObject* map_ = nullptr;
    RegionMap::Setup setup_;
};

TEST_F(HexGroundBuild, TheTilesTakeTheirOwnersAndTheStagesTheirLand) {
    auto json = BaseLevel();
    json["hexGround"]["rows"] = nlohmann::ordered_json::parse(R"([{"from": 3, "to": 9, "owner": 2}])");
    json["hexGround"]["tiles"] = nlohmann::ordered_json::parse(R"([{"column": 2, "row": 5, "owner": 0}])");
    Loaded loaded = Load(json);
    ASSERT_TRUE(loaded.level && loaded.problems.empty()) << ::testing::PrintToString(loaded.problems);
    MapEditor& editor = Build(*loaded.level);
    ASSERT_EQ(editor.DisplayedCells().size(), 60u);
    const HexGroundData& g = *loaded.level->hexGround;
    const glm::vec3 origin = HexGroundLevelKind::Origin(g);
    // Ten rows have nine gaps of 1.5 * outer radius = 3 between them, 27 in all. Half of that back
    // from the middle gives 20 - 13.5 = 6.5 for the first row.
    EXPECT_NEAR(origin.z, 20.0f - 9 * 1.5f * 2.0f * 0.5f, 1e-4f);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 6; ++column) {
            HexTile* tile = editor.GetTile(HexCoordinates::FromOffsetCoordinates(column, row));
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->PlayerId(), g.Owner(column, row)) << column << ", " << row;
        }
    EXPECT_FALSE(editor.EditMap()) << "laid out and closed for editing";
    // Row 2 (the player's) meets row 3 (the enemy's): both sides of that seam draw their border.
    HexTile* south = editor.GetTile(HexCoordinates::FromOffsetCoordinates(3, 2));
    HexTile* north = editor.GetTile(HexCoordinates::FromOffsetCoordinates(3, 3));
    // Both tiles above (3, 2) lie in row 3 and belong to the enemy, so both upper sides carry a
    // border. The tile to the left is (2, 2), the player's own, so that side stays bare.
    EXPECT_TRUE(HasSide(south->LastSides(), HexTileSides::TopLeft));
    EXPECT_TRUE(HasSide(south->LastSides(), HexTileSides::TopRight));
    EXPECT_FALSE(HasSide(south->LastSides(), HexTileSides::Left));
    EXPECT_TRUE(HasSide(north->LastSides(), HexTileSides::BottomLeft) ||
                HasSide(north->LastSides(), HexTileSides::BottomRight));

    // Each stage holds the other player's tiles whose centres lie on its land, and nothing else.
    for (const auto& stageRef : setup_.stages) {
        MapStage* stage = stageRef.Get();
        auto* land = stage->gameObject()->GetComponentInChildren<HexStageLand>();
        ASSERT_NE(land, nullptr) << stage->StageNumber();
        // The southern edge of the stage's strip. Rows lie at 6.5 + 3 * row, so stage 1 takes rows
        // 3 to 6, at 15.5 to 24.5, which is 24 tiles less the unowned (2, 5), or 23. Stage 2 takes
        // rows 7 to 9, which is 18.
        const float south_ = stage->StageNumber() == 1 ? 14.0f : 26.0f;
        int count = 0;
        for (const auto& t : land->Tiles()) {
            const glm::vec3 p = t->transform().Position();
            EXPECT_GE(p.z, south_);
            EXPECT_LT(p.z, south_ + 12.0f);
            EXPECT_EQ(t->PlayerId(), 2);
            ++count;
        }
        // The loop above shows that the land holds nothing foreign; counting again over the whole
        // grid shows that it misses nothing. The strip includes its southern edge and leaves out
        // its northern one, so a tile on a shared edge would belong to one stage only.
        int expected = 0;
        for (const auto& cell : editor.DisplayedCells()) {
            const float z = cell->transform().Position().z;
            if (cell->PlayerId() == 2 && z >= south_ && z < south_ + 12.0f) ++expected;
        }
        EXPECT_EQ(count, expected);
        // Without this an empty land would pass, as 0 equals 0.
        EXPECT_GT(count, 0);
    }
}

TEST_F(HexGroundBuild, AFallenStageHandsItsLandToThePlayerInAWaveOrAtOnceOnAResume) {
    auto json = BaseLevel();
    json["hexGround"]["owner"] = 2;
    // Rows 0 to 2 are the player's and the rest the enemy's, so the front runs just south of stage
    // 1's land.
    json["hexGround"]["rows"] = nlohmann::ordered_json::parse(R"([{"from": 0, "to": 2, "owner": 1}])");
    Loaded loaded = Load(json);
    ASSERT_TRUE(loaded.level);
    Build(*loaded.level);
    MapStage* first = setup_.stages[0].Get();
    MapStage* second = setup_.stages[1].Get();
    auto* land = first->gameObject()->GetComponentInChildren<HexStageLand>();
    auto* later = second->gameObject()->GetComponentInChildren<HexStageLand>();
    ASSERT_TRUE(land && later);

    land->SetStageComplete(false);
    for (const auto& t : land->Tiles())
        EXPECT_EQ(t->PlayerId(), 2) << "a stage still fought keeps its land";

    // Won in play: the nearest row turns first, the farthest last, within the wave's time.
    land->SetStageComplete(true);
    // Counts by asking the tiles themselves, so it can be called again at any moment of the wave.
    auto turned = [&] {
        int n = 0;
        for (const auto& t : land->Tiles())
            n += t->PlayerId() == HexStageLand::kPlayerId;
        return n;
    };
    const int all = static_cast<int>(land->Tiles().size());
    // No frame has run yet, so the first tiles turn within the call itself, while the others wait
    // for time to pass.
    EXPECT_GT(turned(), 0);
    EXPECT_LT(turned(), all);
    // The wave's length at 60 frames a second, plus two frames so that rounding in the summed time
    // cannot leave the last row behind.
    for (int frame = 0; frame < 60 * HexStageLand::kWaveSeconds + 2; ++frame)
        engine_.Frame(1.0f / 60.0f);
    EXPECT_EQ(turned(), all);
    for (const auto& t : later->Tiles())
        EXPECT_EQ(t->PlayerId(), 2) << "the next stage's land is not touched";
    // The border has moved up to the next stage's land.
    for (const auto& t : land->Tiles())
        for (int d = 0; d < kHexDirectionCount; ++d) {
            HexTile* n = t->GetNeighbor(static_cast<HexDirection>(d));
            // A side carries a border exactly where a neighbour exists and has another owner. Row
            // 3 now matches row 2, so the old border between them must be gone, while row 6 faces
            // the enemy's row 7 and must have gained one. At the rim of the grid there is no
            // neighbour and so no border.
            const bool differ = n && n->PlayerId() != t->PlayerId();
            EXPECT_EQ(HasSide(t->LastSides(), SideFacing(static_cast<HexDirection>(d))), differ)
                << t->HexCoords().ToString() << " toward " << d;
        }

    // Resumed past a stage: its territory is hidden first, and the land turns at once, without a hop.
    second->TerritoryMesh()->SetActive(false);
    later->SetStageComplete(true);
    // No frame runs between the call and these checks, so the tiles must have turned inside it.
    // This land was still the enemy's until now, which the loop after the first wave made sure of.
    for (const auto& t : later->Tiles()) {
        EXPECT_EQ(t->PlayerId(), HexStageLand::kPlayerId);
        EXPECT_EQ(t->Body()->transform().LocalPosition().y, 0.0f);
    }
    // An animation started by the call would move the body only when a frame advances it, so the
    // height is checked again after one.
    engine_.Frame(1.0f / 60.0f);
    for (const auto& t : later->Tiles())
        EXPECT_EQ(t->Body()->transform().LocalPosition().y, 0.0f) << "no hop";
}

}  // namespace
}  // namespace fl
