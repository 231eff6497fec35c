/*
 * Checks the easing functions and the keyed Curve against values from closed forms. An ease maps
 * progress from 0 to 1 onto a value that starts at 0 and ends at 1 but may leave that range in
 * between; a curve interpolates between keys sorted by time. The rows of kEaseTable drive both the
 * value test and the name test, so a new row is covered by both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/tween/Tween.h"

namespace fl {
namespace {

struct EaseCase {
    Ease ease;
    float at[3];  // at t = 0.25, 0.5, 0.75, from the usual closed forms
};

// Reference values of the standard formulas (overshoot 1.70158, elastic period 0.3 / 0.45).
const std::vector<EaseCase> kEaseTable = {
    {Ease::Linear, {0.25f, 0.5f, 0.75f}},
    {Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
    {Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
    {Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
    {Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
    {Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
    {Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
    {Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
    {Ease::InQuart, {0.003906f, 0.062500f, 0.316406f}},
    {Ease::OutQuart, {0.683594f, 0.937500f, 0.996094f}},
    {Ease::InOutQuart, {0.031250f, 0.500000f, 0.968750f}},
    {Ease::InQuint, {0.000977f, 0.031250f, 0.237305f}},
    {Ease::OutQuint, {0.762695f, 0.968750f, 0.999023f}},
    {Ease::InOutQuint, {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InExpo, {0.005524f, 0.031250f, 0.176777f}},
    {Ease::OutExpo, {0.823223f, 0.968750f, 0.994476f}},
    {Ease::InOutExpo, {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InCirc, {0.031754f, 0.133975f, 0.338562f}},
    {Ease::OutCirc, {0.661438f, 0.866025f, 0.968246f}},
    {Ease::InOutCirc, {0.066987f, 0.500000f, 0.933013f}},
    {Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
    {Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},
    {Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
    {Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},
    {Ease::InOutElastic, {0.011969f, 0.500000f, 0.988031f}},
    {Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},
    {Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
    {Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
};

TEST(Easing, EveryEaseMatchesTheStandardCurveAtKnownPoints) {
    for (const EaseCase& c : kEaseTable) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)));
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        // The table is rounded to six decimals, so these points need a tolerance. The two ends are
        // held to float precision, since a tween that missed 1 would stop short of its target.
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.at[0], 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.at[1], 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.75f), c.at[2], 1e-5f);
        // Out of range and NaN progress clamp rather than run away.
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, -3.0f), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 7.0f), 1.0f);
        // Comparisons with NaN are false, so a clamp made of plain comparisons can let it through.
        // Here it must give the start value.
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

// InBack is t²((s + 1)t - s) with s = 1.70158. It is lowest at t = 2s / (3(s + 1)), about 0.42,
// where it reaches -0.1, and OutBack mirrors that to 1.1. The fine steps bring a sample close
// enough to the peak.
TEST(Easing, BackOvershootsByTenPercentAtItsPeak) {
    float highest = 0.0f;
    float lowest = 0.0f;
    for (int i = 0; i <= 10000; ++i) {
        const float t = static_cast<float>(i) / 10000.0f;
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, t));
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, t));
    }
    EXPECT_NEAR(highest, 1.1f, 1e-3f);
    EXPECT_NEAR(lowest, -0.1f, 1e-3f);
    // A larger overshoot swings further; zero makes it a plain cubic.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.5f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.5f));
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f);
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRefused) {
    for (const EaseCase& c : kEaseTable)
        EXPECT_EQ(Easing::FromName(Easing::Name(c.ease)), c.ease);
    EXPECT_EQ(Easing::FromName("outback"), Ease::OutBack);
    EXPECT_EQ(Easing::FromName("INOUTQUAD"), Ease::InOutQuad);
    // One letter too many rules out matching by prefix. An unknown name gives an empty optional,
    // not some default ease.
    EXPECT_FALSE(Easing::FromName("OutBackk").has_value());
    EXPECT_FALSE(Easing::FromName("").has_value());
}

TEST(Curve, SmoothKeysFollowHermiteThroughTheirTangents) {
    const Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);  // 3u² - 2u³
    const Curve line = Curve::Linear01();
    EXPECT_FLOAT_EQ(line.Evaluate(0.3f), 0.3f);
    // An up-and-down arc: zero at both ends, 1 in the middle, rising slope 4 at the start.
    const Curve arc({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
    EXPECT_FLOAT_EQ(arc.Evaluate(0.5f), 1.0f);
    // This is halfway through a segment 0.5 long. The values 0 and 1 give 0.5, and the starting
    // slope adds 0.125 × 4 × 0.5 = 0.25, so slopes are scaled by the segment's length.
    EXPECT_NEAR(arc.Evaluate(0.25f), 0.75f, 1e-6f);
    EXPECT_NEAR(arc.Evaluate(0.75f), 0.75f, 1e-6f);
}

TEST(Curve, LinearKeysClampOutsideAndBadKeysAreDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Given out of order and with a broken key in between.
    const Curve c({{2, 10, 0, 0}, {1, nan, 0, 0}, {0, 0, nan, 0}, {1, 4, 0, 0}},
                  Curve::Interpolation::Linear);
    // The key with a NaN value is dropped, but the one with only a NaN slope stays, since linear
    // interpolation does not need slopes. The keys left are at 0, 1 and 2.
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(c.Evaluate(-5.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 7.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(99.0f), 10.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(nan), 0.0f);
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Curve({{0.3f, 7, 0, 0}}).Evaluate(0.9f), 7.0f);
}

TEST(Curve, SmoothTangentsTurnBarePointsIntoAnEvenSlope) {
    Curve c;
    c.AddKey({1, 2});
    c.AddKey({0, 0});
    c.AddKey({2, 4});
    c.SmoothTangents();
    // Points on a straight line stay on it between the keys.
    EXPECT_NEAR(c.Evaluate(0.5f), 1.0f, 1e-6f);
    // This point tells a true slope from a flat one: with zero slopes the curve would give 2 + 2 ×
    // 0.784 = 3.568 here, while at 0.5 both give 1.
    EXPECT_NEAR(c.Evaluate(1.7f), 3.4f, 1e-5f);
}

}  // namespace
}  // namespace fl
