/*
 * Checks hex tile coordinates against plain geometry and hand-worked numbers. A tile is given by x
 * and z, with y always making the sum zero; the tests convert it to and from column and row, to
 * and from a world position, and step from it to its six neighbours. Positions are checked by
 * rebuilding corners and edges from angles, so the radii, the direction order and the clockwise
 * turn must agree with each other. Extreme and meaningless input must still end in a tile within
 * the limit.
 */
#include "game/map/HexCoordinates.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <unordered_set>

#include "game/map/HexDirectionExtensions.h"

namespace fl {
namespace {

constexpr float kOuter = 10.0f;
// kOuter * sqrt(3) / 2: the distance from a tile's centre to the middle of an edge, where kOuter
// is the distance to a corner.
constexpr float kInner = 8.660254f;

// Clockwise from the north-east. The tests work out angles and neighbouring edges from the index
// in this array, so the order matters.
constexpr HexDirection kAll[] = {HexDirection::NE, HexDirection::E, HexDirection::SE,
                                 HexDirection::SW, HexDirection::W, HexDirection::NW};

TEST(HexCoordinates, CubeCoordinatesAlwaysSumToZeroAndPrintAsTheyStand) {
    const HexCoordinates c(1, 2);
    EXPECT_EQ(c.X(), 1);
    EXPECT_EQ(c.Y(), -3);
    EXPECT_EQ(c.Z(), 2);
    EXPECT_EQ(c.ToString(), "(1, -3, 2)");
    EXPECT_EQ(c.ToStringOnSeparateLines(), "1\n-3\n2");
    EXPECT_EQ(HexCoordinates(-4, 0).ToString(), "(-4, 4, 0)");
}

TEST(HexCoordinates, EqualityAndHashFollowBothCoordinates) {
    EXPECT_EQ(HexCoordinates(1, 2), HexCoordinates(1, 2));
    EXPECT_NE(HexCoordinates(1, 2), HexCoordinates(2, 1));
    EXPECT_NE(HexCoordinates(1, 2), HexCoordinates(1, 3));
    // The hash is x * 397 with z mixed in by exclusive or, here 397 ^ 2 = 399. With z = 0 or x = 0
    // one half drops out, as in the next two lines.
    EXPECT_EQ(HexCoordinates(1, 2).GetHashCode(), 397 ^ 2);
    EXPECT_EQ(HexCoordinates(-1, 0).GetHashCode(), -397);
    EXPECT_EQ(HexCoordinates(0, 5).GetHashCode(), 5);
    // A wrap-around of the 32-bit product, not an overflow.
    const HexCoordinates far(HexCoordinates::kLimit, -HexCoordinates::kLimit);
    // Worked out in unsigned numbers, where wrapping is defined; the same product in int would
    // overflow.
    EXPECT_EQ(far.GetHashCode(), static_cast<int>((static_cast<uint32_t>(HexCoordinates::kLimit) * 397u) ^
                                                  static_cast<uint32_t>(-HexCoordinates::kLimit)));
    // Hashes may collide ((0, 0) and (1, 397)); a set keyed by them still tells every tile apart.
    EXPECT_EQ(HexCoordinates(0, 0).GetHashCode(), HexCoordinates(1, 397).GetHashCode());
    std::unordered_set<HexCoordinates> tiles;
    for (int x = -10; x <= 10; ++x)
        for (int z = -10; z <= 10; ++z)
            tiles.insert(HexCoordinates(x, z));
    EXPECT_EQ(tiles.size(), 21u * 21u);
    EXPECT_EQ(tiles.count(HexCoordinates(-3, 7)), 1u);
}

TEST(HexCoordinates, OffsetCoordinatesHalveTheRowTowardZero) {
    struct Case {
        int column, row, x, z;
    };
    // x is the column less half the row, and the half is cut toward zero: row 3 gives 2 - 1 = 1,
    // row -3 gives 0 + 1 = 1. Row -1 gives 0 and leaves the column alone, where rounding down
    // would shift it by one.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{0, -3, 1, -3}, Case{0, -1, 0, -1}, Case{0, -2, 1, -2},
                          Case{2, 3, 1, 3}, Case{2, 4, 0, 4}, Case{5, 1, 5, 1}, Case{-1, -1, -1, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.column << ", " << c.row);
        const HexCoordinates cube = HexCoordinates::FromOffsetCoordinates(c.column, c.row);
        EXPECT_EQ(cube, HexCoordinates(c.x, c.z));
        // The pair comes back in a HexCoordinates, with the column in X and the row in Z; its Y
        // has no meaning here.
        const HexCoordinates back = HexCoordinates::ToOffsetCoordinates(cube.X(), cube.Z());
        EXPECT_EQ(back.X(), c.column);
        EXPECT_EQ(back.Z(), c.row);
    }
}

TEST(HexCoordinates, DistanceCountsSteps) {
    const HexCoordinates origin(0, 0);
    EXPECT_EQ(origin.DistanceTo(origin), 0);
    for (HexDirection d : kAll)
        EXPECT_EQ(origin.DistanceTo(origin.Neighbour(d)), 1);
    struct Case {
        HexCoordinates a, b;
        int distance;
    };
    // The distance is the largest of the three coordinate differences. From (1, -2, 1) to (-1, 2,
    // -1) they are 2, 4 and 2, so 4 steps, although x and z alone would suggest 2.
    for (const Case& c : {Case{{0, 0}, {3, -1}, 3}, Case{{0, 0}, {-2, 4}, 4}, Case{{2, -5}, {2, -5}, 0},
                          Case{{1, 1}, {-1, -1}, 4}, Case{{3, 0}, {0, 3}, 3}}) {
        EXPECT_EQ(c.a.DistanceTo(c.b), c.distance) << c.a.ToString() << " to " << c.b.ToString();
        EXPECT_EQ(c.b.DistanceTo(c.a), c.distance);
    }
    // Two steps out along any straight line or bend.
    for (HexDirection d : kAll) {
        EXPECT_EQ(origin.DistanceTo(origin.Neighbour(d).Neighbour(d)), 2);
        // A turn by one direction still leads outward. A turn by two would not: north-east and
        // then south-east ends on the eastern neighbour, one step from the start.
        EXPECT_EQ(origin.DistanceTo(origin.Neighbour(d).Neighbour(HexDirectionExtensions::Next(d))), 2);
    }
    // Coordinates past the limit are held at it; far-apart ones never overflow.
    const HexCoordinates corner(INT_MAX, INT_MIN);
    EXPECT_EQ(corner, HexCoordinates(HexCoordinates::kLimit, -HexCoordinates::kLimit));
    // x and z each differ by twice the limit and y is 0 on both sides, so the limit has to be
    // small enough for that doubled value to fit an int.
    EXPECT_EQ(corner.DistanceTo(HexCoordinates(-HexCoordinates::kLimit, HexCoordinates::kLimit)),
              2 * HexCoordinates::kLimit);
}

TEST(HexCoordinates, NeighboursLieClockwiseFromTheNorthEastOneTileAcross) {
    const HexCoordinates centre(2, -1);
    const glm::vec3 here = centre.ToPosition(kInner, kOuter);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 there = centre.Neighbour(kAll[i]).ToPosition(kInner, kOuter);
        const glm::vec3 step = there - here;
        EXPECT_NEAR(glm::length(step), 2 * kInner, 1e-3f);
        // Direction 0 points to 60 degrees and each further one turns 60 degrees clockwise: east
        // is 0, south-east -60, north-west -240, which is the same as 120.
        const float angle = glm::radians(60.0f - 60.0f * static_cast<float>(i));  // from east, toward north
        EXPECT_NEAR(step.x / glm::length(step), std::cos(angle), 1e-4f);
        EXPECT_NEAR(step.z / glm::length(step), std::sin(angle), 1e-4f);
    }
}

TEST(HexCoordinates, FromPositionFindsTheTileOfAnyPointInside) {
    EXPECT_EQ(HexCoordinates::FromPosition({0, 0, 0}, kInner, kOuter), HexCoordinates(0, 0));
    for (float outer : {kOuter, 1.5f}) {
        const float inner = outer * 0.8660254f;
        for (int x = -4; x <= 4; ++x) {
            for (int z = -4; z <= 4; ++z) {
                const HexCoordinates tile(x, z);
                const glm::vec3 centre = tile.ToPosition(inner, outer);
                SCOPED_TRACE(tile.ToString());
                EXPECT_EQ(HexCoordinates::FromPosition(centre, inner, outer), tile);
                EXPECT_EQ(HexCoordinates::FromPosition(centre + glm::vec3(0, 40, 0), inner, outer), tile)
                    << "the height is left out";
                // Close to each corner and to the middle of each edge, still inside.
                for (int k = 0; k < 6; ++k) {
                    // Corners start due north at 90 degrees and edges at 60, the north-east; both
                    // go clockwise. A corner is outer away from the centre and an edge's middle
                    // only inner, so each is scaled by its own radius. The factor 0.97 keeps the
                    // point off the border, where rounding could choose the neighbour.
                    const float a = glm::radians(90.0f - 60.0f * static_cast<float>(k));
                    const glm::vec3 corner{std::cos(a) * outer, 0, std::sin(a) * outer};
                    const float b = glm::radians(60.0f - 60.0f * static_cast<float>(k));
                    const glm::vec3 edge{std::cos(b) * inner, 0, std::sin(b) * inner};
                    EXPECT_EQ(HexCoordinates::FromPosition(centre + corner * 0.97f, inner, outer), tile);
                    EXPECT_EQ(HexCoordinates::FromPosition(centre + edge * 0.97f, inner, outer), tile);
                }
            }
        }
    }
}

TEST(HexCoordinates, APointOnACornerGoesToOneOfTheThreeTilesMeetingThere) {
    for (int x = -2; x <= 2; ++x) {
        for (int z = -2; z <= 2; ++z) {
            const HexCoordinates tile(x, z);
            // On a corner the fractional coordinates are thirds: the north corner of (0, 0) lies
            // at (-1/3, -1/3, 2/3). Rounded one by one these give (0, 0, 1), whose sum is 1, so
            // one of them has to be worked out again from the others. Which of the three tiles
            // wins is left open, since float rounding decides it.
            for (int k = 0; k < 6; ++k) {
                // Corner k (0: the north one) lies between the edges toward directions k - 1 and k.
                const float a = glm::radians(90.0f - 60.0f * static_cast<float>(k));
                const glm::vec3 corner = tile.ToPosition(kInner, kOuter) +
                                         glm::vec3(std::cos(a) * kOuter, 0, std::sin(a) * kOuter);
                const HexCoordinates found = HexCoordinates::FromPosition(corner, kInner, kOuter);
                // (k + 5) % 6 is k - 1 without going below zero: corner 0 takes direction 5, the
                // north-west.
                const HexCoordinates meeting[] = {tile, tile.Neighbour(kAll[(k + 5) % 6]),
                                                  tile.Neighbour(kAll[k])};
                EXPECT_TRUE(found == meeting[0] || found == meeting[1] || found == meeting[2])
                    << tile.ToString() << " corner " << k << " gave " << found.ToString();
                EXPECT_EQ(found.X() + found.Y() + found.Z(), 0);
            }
        }
    }
}

TEST(HexCoordinates, FromPositionOfNonsenseGivesATileAndNoCrash) {
    // Turning NaN or a number too large for int into an int is undefined in C++, so such values
    // have to be caught before the conversion.
    EXPECT_EQ(HexCoordinates::FromPosition({std::nanf(""), 0, std::nanf("")}, kInner, kOuter),
              HexCoordinates(0, 0));
    const HexCoordinates far = HexCoordinates::FromPosition({1e30f, 0, -1e30f}, kInner, kOuter);
    EXPECT_LE(std::abs(far.X()), HexCoordinates::kLimit);
    EXPECT_LE(std::abs(far.Z()), HexCoordinates::kLimit);
    // Radii of zero make the conversion divide by zero. Which tile comes out is left open, only
    // that its x is within the limit.
    const HexCoordinates flat = HexCoordinates::FromPosition({3, 0, 4}, 0.0f, 0.0f);  // no size at all
    EXPECT_LE(std::abs(flat.X()), HexCoordinates::kLimit);
}

TEST(HexDirection, TurnsGoRoundTheSixDirections) {
    using E = HexDirectionExtensions;
    EXPECT_EQ(E::Next(HexDirection::NW), HexDirection::NE);
    EXPECT_EQ(E::Previous(HexDirection::NE), HexDirection::NW);
    EXPECT_EQ(E::Next2(HexDirection::W), HexDirection::NE);
    EXPECT_EQ(E::Next2(HexDirection::SW), HexDirection::NW);
    EXPECT_EQ(E::Previous2(HexDirection::E), HexDirection::NW);
    EXPECT_EQ(E::Opposite(HexDirection::SW), HexDirection::NE);
    struct Row {
        HexDirection d, next, previous, next2, previous2, opposite;
    };
    using D = HexDirection;
    // Counting from NE as 0, a turn adds or takes away 1, 2 or 3 and wraps at six: W is 4, so two
    // on is 6, back at NE; E is 1, so two back is -1, which is NW.
    for (const Row& r :
         {Row{D::NE, D::E, D::NW, D::SE, D::W, D::SW}, Row{D::E, D::SE, D::NE, D::SW, D::NW, D::W},
          Row{D::SE, D::SW, D::E, D::W, D::NE, D::NW}, Row{D::SW, D::W, D::SE, D::NW, D::E, D::NE},
          Row{D::W, D::NW, D::SW, D::NE, D::SE, D::E}, Row{D::NW, D::NE, D::W, D::E, D::SW, D::SE}}) {
        SCOPED_TRACE(static_cast<int>(r.d));
        EXPECT_EQ(E::Next(r.d), r.next);
        EXPECT_EQ(E::Previous(r.d), r.previous);
        EXPECT_EQ(E::Next2(r.d), r.next2);
        EXPECT_EQ(E::Previous2(r.d), r.previous2);
        EXPECT_EQ(E::Opposite(r.d), r.opposite);
        // The opposite neighbour of the neighbour is where one started.
        const HexCoordinates c(3, -2);
        EXPECT_EQ(c.Neighbour(r.d).Neighbour(r.opposite), c);
    }
}

}  // namespace
}  // namespace fl
