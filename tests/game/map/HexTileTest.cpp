/*
 * Tests hex tiles built by hand from plain boxes: their links to neighbours, owner colours, edge
 * borders and the hop on a change of owner. The fixture registers players 1 and 2, whose colours
 * the tiles take by id, and Tile() puts together a body, six edges and the border component that
 * switches them. Links and owners are set first, then CheckNeighbours works out which edges to
 * show, because setting an owner alone does not redraw them. Tests of motion and destruction push
 * the engine on frame by frame.
 */
#include "game/map/HexTile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ColourVision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/flow/PlayerManager.h"
#include "game/map/HexDirectionExtensions.h"
#include "game/map/HexTileBorder.h"

namespace fl {
namespace {

// Clockwise from the north-east, so the opposite of a direction lies three places further on. The
// ring test relies on this order when it picks tiles by index: 1 is E, 3 is SW and 5 is NW.
constexpr HexDirection kAll[] = {HexDirection::NE, HexDirection::E, HexDirection::SE,
                                 HexDirection::SW, HexDirection::W, HexDirection::NW};
// Shown() reports edges in this order, which is not the clockwise order of kAll. Expected lists
// must follow it: Left, Right, then the top pair, then the bottom pair.
constexpr HexTileSides kSides[] = {HexTileSides::Left,       HexTileSides::Right,
                                   HexTileSides::TopLeft,    HexTileSides::TopRight,
                                   HexTileSides::BottomLeft, HexTileSides::BottomRight};

PlayerInfo Player(int id, ModelKit::Side side) {
    PlayerInfo p;
    p.Id = id;
    p.BorderMaterial = ModelKit::SideColor(side);
    return p;
}

class HexTileTest : public ::testing::Test {
  protected:
    // Members are constructed before this body runs, so engine_ already exists when the tween
    // system and the player manager are first reached.
    HexTileTest() {
        TweenSystem::Current();
        PlayerManager::Instance()->SetPlayersInfo(
            PlayersInfo({Player(1, ModelKit::Side::Player), Player(2, ModelKit::Side::Enemy)}));
    }

    // A tile with a body and six plain edge objects, every edge shown to begin with.
    HexTile* Tile(const char* name = "Tile") {
        GameObject* root = GameObject::Create(name);
        auto* body =
            GameObject::Create("Body", root)->AddComponent<MeshRenderer>(Primitives::SharedBox(), nullptr);
        GameObject* borderObject = GameObject::Create("Border", root);
        MeshRenderer* e[6];
        for (auto& edge : e)
            edge = GameObject::Create("Edge", borderObject)
                       ->AddComponent<MeshRenderer>(Primitives::SharedBox(), nullptr);
        auto* border = borderObject->AddComponent<HexTileBorder>();
        // The six edges are identical boxes, so only their place in this list ties them to a side.
        // Tests ask for them through Edge(side) and never by index.
        border->Configure({e[0], e[1], e[2], e[3], e[4], e[5]});
        auto* tile = root->AddComponent<HexTile>();
        tile->Configure(body, border);
        return tile;
    }

    // Reads the edge's own active flag rather than the state of its parents, so the answer depends
    // on what the border component switched and nothing above it.
    static std::vector<HexTileSides> Shown(const HexTileBorder& border) {
        std::vector<HexTileSides> shown;
        for (HexTileSides s : kSides)
            if (border.Edge(s)->gameObject()->ActiveSelf()) shown.push_back(s);
        return shown;
    }

    void Step(float seconds) {
        // The small margin keeps rounding in the running sum from adding a frame: 0.1 s should
        // give 6 frames, even if six additions of 1/60 end a hair below 0.1.
        for (float t = 0; t < seconds - 1e-6f; t += 1.0f / 60.0f)
            engine_.Frame(1.0f / 60.0f);
    }

    Engine engine_;
};

TEST_F(HexTileTest, SetSidesShowsExactlyTheEdgesNamed) {
    HexTile* tile = Tile();
    HexTileBorder& border = *tile->Border();
    EXPECT_TRUE(Shown(border).empty()) << "a new tile shows no border";
    border.SetSides(HexTileSides::Left | HexTileSides::TopRight);
    EXPECT_EQ(Shown(border), (std::vector{HexTileSides::Left, HexTileSides::TopRight}));
    for (HexTileSides side : kSides) {
        // No reset between rounds: each call has to hide the edge shown by the round before as
        // well as show its own.
        border.SetSides(side);
        EXPECT_EQ(Shown(border), std::vector{side}) << static_cast<int>(side);
    }
    // 63 is 1 + 2 + 4 + 8 + 16 + 32, the six side flags together.
    border.SetSides(static_cast<HexTileSides>(63));
    EXPECT_EQ(Shown(border).size(), 6u);
    border.SetSides(HexTileSides::None);
    EXPECT_TRUE(Shown(border).empty());
}

TEST_F(HexTileTest, NeighbourLinksAreAlwaysMutual) {
    HexTile* a = Tile("A");
    HexTile* b = Tile("B");
    HexTile* c = Tile("C");
    a->SetNeighbour(HexDirection::E, b);
    EXPECT_EQ(a->GetNeighbor(HexDirection::E), b);
    EXPECT_EQ(b->GetNeighbor(HexDirection::W), a);
    for (HexDirection d : kAll) {
        if (d != HexDirection::E) {
            EXPECT_EQ(a->GetNeighbor(d), nullptr);
        }
        if (d != HexDirection::W) {
            EXPECT_EQ(b->GetNeighbor(d), nullptr);
        }
    }

    // Each direction links back through its opposite.
    for (HexDirection d : kAll) {
        // A fresh pair for each direction, so a link left from an earlier round cannot supply the
        // answer.
        HexTile* centre = Tile("Centre");
        HexTile* other = Tile("Other");
        centre->SetNeighbour(d, other);
        EXPECT_EQ(other->GetNeighbor(HexDirectionExtensions::Opposite(d)), centre);
    }

    // Clearing the edge frees it on both sides, and no other tile is touched.
    c->SetNeighbour(HexDirection::NE, a);
    // The link c to a by NE also filled a's SW edge. It stands by as the link that must survive
    // when a's E edge is cleared.
    a->SetNeighbour(HexDirection::E, nullptr);
    EXPECT_EQ(a->GetNeighbor(HexDirection::E), nullptr);
    EXPECT_EQ(b->GetNeighbor(HexDirection::W), nullptr);
    EXPECT_EQ(a->GetNeighbor(HexDirection::SW), c);
    EXPECT_EQ(c->GetNeighbor(HexDirection::NE), a);

    // A new neighbour on an edge takes it from the one before, on either tile.
    a->SetNeighbour(HexDirection::E, b);
    // Moving a's E edge from b to c must also empty b's W edge, or b would go on naming a tile
    // that no longer names it. Tile c now meets a on two edges, NE and W, which the links allow
    // although no real grid would.
    a->SetNeighbour(HexDirection::E, c);
    EXPECT_EQ(b->GetNeighbor(HexDirection::W), nullptr);
    EXPECT_EQ(c->GetNeighbor(HexDirection::W), a);
    b->SetNeighbour(HexDirection::E, c);  // c's west edge now belongs to b
    EXPECT_EQ(c->GetNeighbor(HexDirection::W), b);
    EXPECT_EQ(a->GetNeighbor(HexDirection::E), nullptr);
    EXPECT_EQ(c->GetNeighbor(HexDirection::NE), a) << "c's other links stay";

    // A self link would fill both NW and its opposite SE, so both edges are checked.
    a->SetNeighbour(HexDirection::NW, a);
    EXPECT_EQ(a->GetNeighbor(HexDirection::NW), nullptr) << "a tile is never its own neighbour";
    EXPECT_EQ(a->GetNeighbor(HexDirection::SE), nullptr);
}

TEST_F(HexTileTest, ADestroyedNeighbourLeavesAnEmptyEdge) {
    HexTile* a = Tile("A");
    HexTile* b = Tile("B");
    a->SetNeighbour(HexDirection::SE, b);
    GameObject::Destroy(b->gameObject());
    // A frame passes before the edge is read, so the test does not depend on the destruction
    // taking effect at once.
    engine_.Frame(1.0f / 60.0f);
    EXPECT_EQ(a->GetNeighbor(HexDirection::SE), nullptr);
    a->CheckNeighbours(true);  // looks past the gone tile without touching it
    EXPECT_EQ(a->LastSides(), HexTileSides::None);
}

TEST_F(HexTileTest, TheOwnerPaintsTheBodyPaleAndTheBorderInItsColour) {
    HexTile* tile = Tile();
    const PlayerInfo* enemy = PlayerManager::Instance()->GetInfoById(2);
    tile->SetPlayerId(2);
    EXPECT_EQ(tile->PlayerId(), 2);
    EXPECT_EQ(tile->Body()->SharedMaterial()->Color(), HexTile::GroundColor(enemy));
    for (HexTileSides s : kSides)
        EXPECT_EQ(tile->Border()->Edge(s)->SharedMaterial()->Color(),
                  ModelKit::SideColor(ModelKit::Side::Enemy));
    EXPECT_EQ(tile->Border()->Edge(HexTileSides::Left)->SharedMaterial(),
              tile->Border()->Edge(HexTileSides::Right)->SharedMaterial())
        << "one shared material for all six";

    tile->SetPlayerId(0);  // no one's: plain ground
    EXPECT_EQ(tile->Body()->SharedMaterial()->Color(), HexTile::GroundColor(nullptr));
    tile->SetPlayerId(77);  // not in the players list: the same
    EXPECT_EQ(tile->Body()->SharedMaterial()->Color(), HexTile::GroundColor(nullptr));
}

TEST_F(HexTileTest, BordersRunAlongTheEdgesSharedWithAnotherOwner) {
    // A centre tile ringed by six, two of them another player's and one no one's.
    HexTile* centre = Tile("Centre");
    centre->SetPlayerId(1);
    HexTile* ring[6];
    for (int i = 0; i < 6; ++i) {
        ring[i] = Tile("Ring");
        ring[i]->SetPlayerId(1);
        // Ring tiles are linked to the centre but not to one another, so the edge facing the
        // centre is the only one on which they can show a border.
        centre->SetNeighbour(kAll[i], ring[i]);
    }
    ring[1]->SetPlayerId(2);  // E
    ring[5]->SetPlayerId(2);  // NW
    ring[3]->SetPlayerId(0);  // SW
    centre->CheckNeighbours(true);
    // E gives Right, NW gives TopLeft and SW gives BottomLeft. The unowned SW tile counts as a
    // different owner when seen from an owned one.
    EXPECT_EQ(centre->LastSides(), HexTileSides::Right | HexTileSides::TopLeft | HexTileSides::BottomLeft);
    EXPECT_EQ(Shown(*centre->Border()),
              (std::vector{HexTileSides::Right, HexTileSides::TopLeft, HexTileSides::BottomLeft}));
    EXPECT_EQ(ring[1]->LastSides(), HexTileSides::Left) << "the recursion redraws the neighbours";
    EXPECT_EQ(ring[5]->LastSides(), HexTileSides::BottomRight);
    EXPECT_EQ(ring[0]->LastSides(), HexTileSides::None);
    EXPECT_EQ(ring[3]->LastSides(), HexTileSides::None) << "no one's tile draws no border";

    // Without recursion the neighbours are left as they were.
    ring[1]->SetPlayerId(1);
    centre->CheckNeighbours(false);
    EXPECT_EQ(centre->LastSides(), HexTileSides::TopLeft | HexTileSides::BottomLeft);
    // The tile belongs to player 1 again, yet it keeps the Left border from the earlier pass until
    // its own CheckNeighbours runs.
    EXPECT_EQ(ring[1]->LastSides(), HexTileSides::Left);
    ring[1]->CheckNeighbours(false);
    EXPECT_EQ(ring[1]->LastSides(), HexTileSides::None);
}

TEST_F(HexTileTest, ChangingTheOwnerRepaintsAtOnceThenHopsAndTurnsOver) {
    HexTile* tile = Tile();
    tile->SetPlayerId(2);
    Transform& body = tile->Body()->transform();
    tile->ChangePlayerId(1);
    // Read before any frame has run, so the new colour cannot be waiting on the animation.
    EXPECT_EQ(tile->Body()->SharedMaterial()->Color(),
              HexTile::GroundColor(PlayerManager::Instance()->GetInfoById(1)));
    float highest = 0.0f;
    for (int frame = 0; frame < 18; ++frame) {  // the hop's 0.3 s
        engine_.Frame(1.0f / 60.0f);
        // The height is sampled once a frame and the true peak may fall between two samples, hence
        // the wide tolerance on 2.5.
        highest = std::max(highest, body.LocalPosition().y);
    }
    EXPECT_NEAR(highest, 2.5f, 0.1f);
    Step(0.3f);
    EXPECT_NEAR(body.LocalPosition().y, 0.0f, 1e-4f) << "it lands where it stood";
    // Turned over once about X or Z: upside down, still pointing along one of its own axes.
    const glm::vec3 up = body.LocalRotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.y, -1.0f, 1e-3f);
    const glm::vec3 forward = body.LocalRotation() * glm::vec3(0, 0, 1);
    // A half turn about X sends forward to z = -1, while one about Z leaves it at +1. The absolute
    // value accepts either axis and still rejects a body left at a slant.
    EXPECT_NEAR(std::abs(forward.z), 1.0f, 1e-3f);

    // A change in mid-flight never leaves the body in the air or on its edge.
    tile->ChangePlayerId(2);
    // 0.1 s is a third of the way through the 0.3 s hop, so the second change meets a body that is
    // off the ground and partly turned.
    Step(0.1f);
    tile->ChangePlayerId(1);
    Step(0.6f);
    EXPECT_NEAR(body.LocalPosition().y, 0.0f, 1e-4f);
    // Either face may end on top after the interrupted turn, so only the size of y is checked: 1
    // means flat, 0 would mean standing on edge.
    EXPECT_NEAR(std::abs((body.LocalRotation() * glm::vec3(0, 1, 0)).y), 1.0f, 1e-3f);
}

TEST_F(HexTileTest, TheSidesGroundsAndBordersStayApartForEveryColourVision) {
    const PlayerInfo* player = PlayerManager::Instance()->GetInfoById(1);
    const PlayerInfo* enemy = PlayerManager::Instance()->GetInfoById(2);
    const glm::vec3 grounds[2] = {HexTile::GroundColor(player), HexTile::GroundColor(enemy)};
    const glm::vec3 borders[2] = {HexTile::BorderColor(player), HexTile::BorderColor(enemy)};
    auto seen = [](glm::vec3 c, int vision) {
        return vision < 0 ? c : ColourVision::Simulate(c, ColourVision::kAll[vision]);
    };
    // -1 stands for the unaltered colours, and 0 to 2 index the simulated kinds of colour vision.
    for (int vision = -1; vision < 3; ++vision) {
        SCOPED_TRACE(vision < 0 ? "normal" : ColourVision::Name(ColourVision::kAll[vision]));
        // The two lands tell apart, and the borders more so.
        EXPECT_GT(ColourVision::DeltaE(seen(grounds[0], vision), seen(grounds[1], vision)), 12.0f);
        EXPECT_GT(ColourVision::DeltaE(seen(borders[0], vision), seen(borders[1], vision)), 40.0f);
        // A border and a unit of either side stand out on either land.
        for (const glm::vec3& ground : grounds)
            for (const glm::vec3& border : borders)
                EXPECT_GT(ColourVision::DeltaE(seen(ground, vision), seen(border, vision)), 20.0f);
    }
}

}  // namespace
}  // namespace fl
