/*
 * Tests how the map editor lays out a hex grid, links its tiles, paints them and finds paths
 * across them. The Editor() helper configures a grid with a tile factory, picks player 1 as the
 * current owner and only then creates the map, so the tiles start out owned by that player. Tests
 * reach tiles by hex coordinates or by world position, and compare links and distances with what
 * the coordinates predict. The path tests cut links to build walls, because the search follows
 * links and not positions.
 */
#include "game/map/MapEditor.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ModelKit.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/HexGroundTemplates.h"
#include "game/core/flow/PlayerManager.h"
#include "game/map/HexDirectionExtensions.h"
#include "game/map/HexTile.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

constexpr HexDirection kAll[] = {HexDirection::NE, HexDirection::E, HexDirection::SE,
                                 HexDirection::SW, HexDirection::W, HexDirection::NW};

class MapEditorTest : public ::testing::Test {
  protected:
    MapEditorTest() {
        TweenSystem::Current();
        PlayerInfo human, enemy;
        human.Id = 1;
        human.BorderMaterial = ModelKit::SideColor(ModelKit::Side::Player);
        enemy.Id = 2;
        enemy.BorderMaterial = ModelKit::SideColor(ModelKit::Side::Enemy);
        PlayerManager::Instance()->SetPlayersInfo(PlayersInfo({human, enemy}));
    }

    // The display object is moved before the map is made, so the tests can see that tiles are
    // placed relative to it. The returned editor belongs to its game object, not to the caller.
    MapEditor& Editor(glm::ivec2 size, float outer = 2.0f, glm::vec3 at = {0, 0, 0}) {
        GameObject* root = GameObject::Create("HexGround");
        GameObject* display = GameObject::Create("Tiles", root);
        display->transform().SetPosition(at);
        auto* editor = root->AddComponent<MapEditor>();
        // The factory captures the radius by value: the editor calls it in CreateMap, outside this
        // lambda's own expression, and a later CreateMap could outlive a reference to the
        // parameter.
        editor->Configure(outer, size, display, [outer](GameObject* parent) {
            return HexGroundTemplates::MakeHexTile(outer, parent);
        });
        editor->SetCurrentPlayerId(1);
        editor->CreateMap();
        return *editor;
    }

    Engine engine_;
};

TEST_F(MapEditorTest, LaysOutEveryCellOfTheGridWhereItsCoordinatesSay) {
    MapEditor& editor = Editor({5, 4}, 2.0f, {10, 0, -3});
    // The inner radius is the outer one times half the square root of 3, the distance from a
    // hexagon's centre to the middle of an edge.
    EXPECT_FLOAT_EQ(editor.HexInnerRadius(), 2.0f * 0.8660254f);
    ASSERT_EQ(editor.DisplayedCells().size(), 20u);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Worked case: column 2, row 1 with inner radius 1.73205 should stand at x = 10 + 2.5
            // × 3.4641 = 18.660 and z = -3 + 3 = 0.
            const HexCoordinates c = HexCoordinates::FromOffsetCoordinates(column, row);
            HexTile* tile = editor.GetTile(c);
            ASSERT_NE(tile, nullptr) << c.ToString();
            EXPECT_EQ(tile->HexCoords(), c);
            EXPECT_EQ(tile->PlayerId(), 1);
            // Odd rows sit half a tile east; rows are 1.5 outer radii apart.
            const glm::vec3 expected{10 + (column + (row % 2) * 0.5f) * 2 * editor.HexInnerRadius(), 0,
                                     -3 + row * 1.5f * 2.0f};
            EXPECT_NEAR(glm::distance(tile->transform().Position(), expected), 0.0f, 1e-4f) << c.ToString();
            // The probe lies 0.5 from the centre, since 0.3 and 0.4 are the legs of a right
            // triangle. That is well inside the inner radius of 1.73, so it must find the same
            // tile.
            EXPECT_EQ(editor.GetTileAt(expected + glm::vec3(0.3f, 0, -0.4f)), tile);
        }
    }
    // Column 5 is one past the end of a row of five.
    EXPECT_EQ(editor.GetTile(HexCoordinates::FromOffsetCoordinates(5, 0)), nullptr);
    EXPECT_EQ(editor.GetTileAt({-50, 0, 0}), nullptr);
}

TEST_F(MapEditorTest, EveryTileIsLinkedBothWaysToTheTilesAroundIt) {
    MapEditor& editor = Editor({6, 5});
    // Counts an edge once from either end. Two neighbouring rows of six would share 12 edges at
    // two per tile, but one at the end of a row has no partner, leaving 11. The grid has 25 + 44 =
    // 69 edges, so 138 links.
    int links = 0;
    for (const auto& cell : editor.DisplayedCells()) {
        HexTile* tile = cell.Get();
        for (HexDirection d : kAll) {
            HexTile* n = tile->GetNeighbor(d);
            // GetTile gives null beyond the grid, so this one comparison checks both that real
            // neighbours are linked and that outer edges are empty.
            EXPECT_EQ(n, editor.GetTile(tile->HexCoords().Neighbour(d))) << tile->HexCoords().ToString();
            if (!n) continue;
            ++links;
            EXPECT_EQ(n->GetNeighbor(HexDirectionExtensions::Opposite(d)), tile);
        }
    }
    // Edges inside a 6 × 5 grid: 5 along each row, 11 between each pair of rows; each is two links.
    EXPECT_EQ(links, 2 * (5 * 5 + 4 * 11));
    // A tile inside has all six, the south-west corner two.
    EXPECT_EQ(std::count_if(editor.GetTile(HexCoordinates::FromOffsetCoordinates(2, 2))->Neighbours().begin(),
                            editor.GetTile(HexCoordinates::FromOffsetCoordinates(2, 2))->Neighbours().end(),
                            [](const Ref<HexTile>& r) { return r != nullptr; }),
              6);
    // Row 0 is the southern row, and row 1 is shifted half a tile east. The first tile of row 1 is
    // therefore this corner's NE neighbour, and nothing lies to its NW.
    HexTile* corner = editor.GetTile({0, 0});
    EXPECT_NE(corner->GetNeighbor(HexDirection::E), nullptr);
    EXPECT_NE(corner->GetNeighbor(HexDirection::NE), nullptr);
    EXPECT_EQ(corner->GetNeighbor(HexDirection::NW), nullptr);
    EXPECT_EQ(corner->GetNeighbor(HexDirection::W), nullptr);
}

TEST_F(MapEditorTest, PaintingInEditingModeRedrawsTheBordersAround) {
    MapEditor& editor = Editor({4, 4});
    editor.SetCurrentPlayerId(2);
    // Column 1, row 1 of a 4 × 4 grid has six neighbours, so painting it can light the full ring.
    const HexCoordinates c = HexCoordinates::FromOffsetCoordinates(1, 1);
    EXPECT_FALSE(editor.PaintTile(c)) << "editing is off";
    EXPECT_EQ(editor.GetTile(c)->PlayerId(), 1);

    editor.SetEditMap(true);
    EXPECT_TRUE(editor.PaintTile(c));
    HexTile* painted = editor.GetTile(c);
    EXPECT_EQ(painted->PlayerId(), 2);
    EXPECT_EQ(painted->LastSides(), static_cast<HexTileSides>(63)) << "ringed by the other owner";
    for (HexDirection d : kAll) {
        HexTile* n = painted->GetNeighbor(d);
        ASSERT_NE(n, nullptr);
        // A neighbour differs in owner from the painted tile alone, so it shows just the edge
        // facing it: the tile to the east shows its western edge.
        EXPECT_EQ(n->LastSides(), SideFacing(HexDirectionExtensions::Opposite(d)));
    }
    // Painting the east neighbour too takes the edge between them away.
    EXPECT_TRUE(editor.PaintAt(painted->GetNeighbor(HexDirection::E)->transform().Position()));
    EXPECT_FALSE(HasSide(painted->LastSides(), HexTileSides::Right));
    EXPECT_EQ(painted->GetNeighbor(HexDirection::E)->PlayerId(), 2);
    // Coordinates outside the grid are refused even while editing is on.
    EXPECT_FALSE(editor.PaintTile({40, 40}));
}

TEST_F(MapEditorTest, ANewMapReplacesTheOldTiles) {
    MapEditor& editor = Editor({3, 3});
    Ref<HexTile> old = editor.DisplayedCells().front();
    // The second setup gives no display object, which also covers where the tiles go without one.
    editor.Configure(2.0f, {2, 2}, nullptr,
                     [](GameObject* parent) { return HexGroundTemplates::MakeHexTile(2.0f, parent); });
    editor.CreateMap();
    // Lets the destruction of the old tiles go through before the reference is tested.
    engine_.Frame(1.0f / 60.0f);
    EXPECT_FALSE(old) << "destroyed with the old map";
    EXPECT_EQ(editor.DisplayedCells().size(), 4u);
    EXPECT_EQ(editor.GetTile({0, 0})->gameObject()->transform().Parent(), &editor.transform())
        << "without a display object the tiles go under the editor";
}

TEST_F(MapEditorTest, UnusableSettingsAreHeldAndSaid) {
    // Capturing starts before Configure, so a message logged there is caught as well as one from
    // CreateMap.
    test::LogCapture log;
    GameObject* root = GameObject::Create("HexGround");
    auto* editor = root->AddComponent<MapEditor>();
    // A radius of -1 falls back to 10, a width of 100000 is cut to kMaxSide and a depth of -4 is
    // raised to 0.
    editor->Configure(-1.0f, {100000, -4}, nullptr, nullptr);
    EXPECT_EQ(editor->HexOuterRadius(), 10.0f);
    EXPECT_EQ(editor->Size(), glm::ivec2(MapEditor::kMaxSide, 0));
    editor->CreateMap();
    EXPECT_TRUE(editor->DisplayedCells().empty());
    EXPECT_TRUE(log.Contains("outer radius"));
    EXPECT_TRUE(log.Contains("no tile template"));
}

TEST_F(MapEditorTest, FindPathTakesTheFewestStepsOverLinkedTiles) {
    MapEditor& editor = Editor({8, 8});
    HexTile* from = editor.GetTile(HexCoordinates::FromOffsetCoordinates(0, 0));
    HexTile* to = editor.GetTile(HexCoordinates::FromOffsetCoordinates(6, 7));
    auto path = editor.FindPath(from, to);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), from);
    EXPECT_EQ(path.back(), to);
    // Offset (6, 7) is 10 steps from (0, 0): seven rows up can carry the path 3.5 tiles east, and
    // three more steps cover the rest. The path holds both ends, so it has 11 tiles.
    EXPECT_EQ(static_cast<int>(path.size()), from->HexCoords().DistanceTo(to->HexCoords()) + 1);
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_EQ(path[i - 1]->HexCoords().DistanceTo(path[i]->HexCoords()), 1);
    // The search leaves the step count on the goal tile, one less than the number of tiles in the
    // path.
    EXPECT_EQ(to->Distance, static_cast<int>(path.size()) - 1);
    EXPECT_EQ(editor.FindPath(from, from), std::vector{from});

    // A wall across row 3 but for its last tile: the way bends round the gap.
    for (int column = 0; column < 7; ++column) {
        HexTile* wall = editor.GetTile(HexCoordinates::FromOffsetCoordinates(column, 3));
        // Cutting a link clears it on the neighbour too, so the search cannot enter these tiles
        // from either side although they are still on the map.
        for (HexDirection d : kAll)
            wall->SetNeighbour(d, nullptr);
    }
    path = editor.FindPath(from, to);
    ASSERT_FALSE(path.empty());
    const HexCoordinates gap = HexCoordinates::FromOffsetCoordinates(7, 3);
    EXPECT_NE(std::find_if(path.begin(), path.end(), [&](HexTile* t) { return t->HexCoords() == gap; }),
              path.end());
    // Through the gap at column 7 the way takes 9 steps there and 4 more to the goal, 13 in place
    // of 10.
    EXPECT_GT(static_cast<int>(path.size()), from->HexCoords().DistanceTo(to->HexCoords()) + 1);
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_EQ(path[i - 1]->HexCoords().DistanceTo(path[i]->HexCoords()), 1);

    // Closed: no way at all.
    HexTile* last = editor.GetTile(gap);
    for (HexDirection d : kAll)
        last->SetNeighbour(d, nullptr);
    // Row 3 is now cut off along its whole width, with the start below it and the goal above.
    EXPECT_TRUE(editor.FindPath(from, to).empty());
    EXPECT_TRUE(editor.FindPath(nullptr, to).empty());
}

}  // namespace
}  // namespace fl
