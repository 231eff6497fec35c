/*
 * Drives the resolution scaler with simulated frames of chosen length and checks when it samples
 * the frame rate, when it decides and how far it lowers the scale. The median of a group of frame
 * times becomes one sample, and a decision takes the median of the samples gathered since the last
 * one. Below 25 fps the scale drops to the first lower bound, at a later slow decision to the
 * second, and it does not rise again. Time advances by the frame lengths passed in, so results do
 * not depend on the machine. Most timing tests let scheduled decisions run, while the decision
 * table calls them directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/render/RenderSystem.h"
#include "game/core/services/DynamicResolutionScaling.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

// Members are built in the order declared, and the scaler's initialiser already creates a game
// object, so the engine has to stay above it.
struct ScalerFixture : ::testing::Test {
    Engine engine;
    test::LogCapture logs;  // the singleton announces the instance it creates
    DynamicResolutionScaling* scaler = GameObject::Create("Scaler")->AddComponent<DynamicResolutionScaling>();

    void Frames(int count, double fps) { engine.RunFrames(count, static_cast<float>(1.0 / fps)); }
};

TEST_F(ScalerFixture, SteadyLowRateLowersOnceAtTheFirstDecisionAndNeverAgain) {
    Frames(39, 20);  // 1.95 s
    EXPECT_FLOAT_EQ(scaler->CurrentScaleFactor(), 1.0f) << "no decision before 2 s";
    // The 40th frame reaches 2.0 s, but the wait began in the first frame, at 0.05 s, so the
    // decision is due at 2.05 s, in the 41st.
    Frames(1, 20);
    EXPECT_FLOAT_EQ(scaler->CurrentScaleFactor(), 1.0f) << "the delayed call runs once 2 s have passed";
    Frames(1, 20);
    EXPECT_NEAR(scaler->AverageFps(), 20.0, 1e-3);
    EXPECT_FLOAT_EQ(scaler->CurrentScaleFactor(), 0.6f);
    Frames(60 * 20, 20);  // a minute more of 20 fps: both lower bounds are 0.6 already
    EXPECT_FLOAT_EQ(scaler->CurrentScaleFactor(), 0.6f);
}

TEST_F(ScalerFixture, DecisionsAtTwoSecondsThenFiveLaterThenEveryTwenty) {
    std::vector<float> decisions;
    for (int frame = 0; frame < 60 * 50; ++frame) {
        Frames(1, 60);
        // There is no callback to count decisions, so a change in the time of the last check marks
        // one. The comparison starts from 0, the value before any decision.
        if (scaler->LastTimeToCheck() != (decisions.empty() ? 0.0f : decisions.back()))
            decisions.push_back(scaler->LastTimeToCheck());
    }
    // The first frame, at 1/60 s, schedules the first decision.
    const float start = 1.0f / 60.0f;
    // The gaps are 2, 5, 20 and 20 seconds. The run lasts 50 s, so the next decision, near 67 s,
    // falls outside it.
    const std::vector<float> expected = {2, 7, 27, 47};
    ASSERT_EQ(decisions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(decisions[i], start + expected[i], 0.02f) << "decision " << i;
    EXPECT_FLOAT_EQ(scaler->CurrentScaleFactor(), 1.0f) << "60 fps is fast enough";
}

TEST_F(ScalerFixture, FirstSampleAfterFiveFramesThenEveryGranularityFrames) {
    Frames(5, 30);
    EXPECT_EQ(scaler->AverageFps(), 0.0) << "five frames are timed before the first sample";
    // The sixth frame takes the sample before its own time is counted: at 40 fps it still reports
    // 30, and its length goes into the next group.
    Frames(1, 40);
    EXPECT_NEAR(scaler->AverageFps(), 30.0, 1e-3) << "the sample is of the five frames before it";
    // With the frame at 40 these make fifteen timed frames, but the sample waits for the frame
    // after them, so the old value stands.
    Frames(14, 50);
    EXPECT_NEAR(scaler->AverageFps(), 30.0, 1e-3);
    Frames(1, 50);
    EXPECT_NEAR(scaler->AverageFps(), 50.0, 1e-2) << "one frame at 40 and fourteen at 50: median 50";
}

TEST_F(ScalerFixture, OneLongHitchDoesNotMoveTheSample) {
    // Returns the sample that follows the given frame times. A new engine and scaler for each call
    // keep the two runs from sharing timed frames.
    auto sampleOf = [](const std::vector<float>& frameTimes) {
        Engine fresh;  // each sample in an engine of its own
        test::LogCapture quiet;
        auto* s = GameObject::Create("Scaler")->AddComponent<DynamicResolutionScaling>();
        fresh.RunFrames(6, 1.0f / 60.0f);  // the first sample is taken
        for (float t : frameTimes)
            fresh.Frame(t);
        fresh.Frame(1.0f / 60.0f);  // the frame that samples the previous fifteen
        return s->AverageFps();
    };
    std::vector<float> steady(15, 1.0f / 40.0f);
    std::vector<float> hitch = steady;
    // A mean of these fifteen times would be 0.85 / 15 s, about 17.6 fps, slow enough to lower the
    // scale. The median stays at 0.025 s, which is 40 fps.
    hitch[7] = 0.5f;
    EXPECT_NEAR(sampleOf(steady), 40.0, 1e-3);
    EXPECT_DOUBLE_EQ(sampleOf(hitch), sampleOf(steady));
}

TEST(DynamicResolutionScaling, DecisionTakesTheLowerMiddleSampleOrTheLastOneAndOnlyGoesDown) {
    struct Case {
        const char* name;
        // An empty round means a decision with no frame run since the previous one.
        std::vector<std::vector<double>> rounds;  // the samples (fps) before each decision
        std::vector<float> scales;                // the scale after each decision
    };
    // Lower bounds 0.6 then 0.4, so that both steps show.
    const std::vector<Case> cases = {
        {"one slow sample is used as it is", {{20}}, {0.6f}},
        {"no new sample: the last one again", {{20}, {}}, {0.6f, 0.4f}},
        {"two samples: the lower middle, the slower", {{20, 60}}, {0.6f}},
        {"three samples: the middle", {{20, 60, 60}}, {1.0f}},
        {"three samples, two slow", {{20, 60, 24}}, {0.6f}},
        {"at the threshold is not below it", {{25, 25}}, {1.0f}},
        {"fast again never raises it", {{20}, {60, 60, 60}, {20}, {20}}, {0.6f, 0.6f, 0.4f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        test::LogCapture quiet;
        auto* s = GameObject::Create("Scaler")->AddComponent<DynamicResolutionScaling>();
        s->SetMinScales(0.6f, 0.4f);
        s->Granularity = 1;  // after the first sample, each frame samples the one before it
        // Five frames complete the first group, so the next frame takes the first sample, at 60
        // fps.
        engine.RunFrames(5, 1.0f / 60.0f);
        for (size_t r = 0; r < c.rounds.size(); ++r) {
            const std::vector<double>& samples = c.rounds[r];
            for (size_t i = 0; i < samples.size(); ++i) {
                // A frame's own rate is sampled one frame later. For {20, 60} the first frame
                // samples the old 60, which the extra decision uses up without changing the scale;
                // the second samples 20 and the closing frame samples 60. The decision then sees
                // {20, 60}, takes 20 and lowers the scale to 0.6.
                engine.Frame(static_cast<float>(1.0 / samples[i]));
                // The first frame samples what came before the round (60 fps); a decision drops it.
                if (i == 0) s->RecalculateScaleFactorBasedOnCurrentFps();
            }
            // Running at 60 fps also matters for the next round, whose first frame samples this
            // one: a slow frame here would make the extra decision lower the scale too early.
            if (!samples.empty()) engine.Frame(1.0f / 60.0f);  // samples the round's last frame
            s->RecalculateScaleFactorBasedOnCurrentFps();
            EXPECT_FLOAT_EQ(s->CurrentScaleFactor(), c.scales[r]) << "after decision " << r;
        }
        // A scheduled decision in the middle of a round would use up its samples, so the simulated
        // clock must stay short of the first one.
        EXPECT_LT(Time::GameTime(), 2.0f) << "the scheduled decisions stay out of the way";
    }
}

TEST(DynamicResolutionScaling, MedianIsTheLowerMiddleOfTheSortedValues) {
    struct Case {
        std::vector<double> values;
        double median;
    };
    // The index is (n - 1) / 2 after sorting: {4, 1, 3, 2} becomes 1, 2, 3, 4 and index 1 gives 2,
    // not the average 2.5. An empty list gives 0.
    const std::vector<Case> cases = {
        {{}, 0}, {{3}, 3}, {{5, 1}, 1}, {{9, 1, 5}, 5}, {{4, 1, 3, 2}, 2}, {{7, 7, 1, 9, 8}, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DynamicResolutionScaling::Median(c.values), c.median) << ::testing::PrintToString(c.values);
}

TEST(DynamicResolutionScaling, SurvivesLevelScenesAndAppliesNothingHeadless) {
    Engine engine;
    test::LogCapture logs;
    DynamicResolutionScaling* s = DynamicResolutionScaling::Instance();
    ASSERT_NE(s, nullptr);
    // The object has to live in the main scene, not in a level's scene, to outlast level changes.
    EXPECT_TRUE(s->gameObject()->GetScene()->IsMain());
    // 180 frames of 0.1 s make 18 s, enough for the decisions at about 2 and 7 s. Both see 10 fps,
    // and the default bounds are both 0.6, so the second changes nothing.
    engine.RunFrames(60 * 3, 1.0f / 10.0f);  // no render system: the choice is kept, nothing to set
    EXPECT_FLOAT_EQ(s->CurrentScaleFactor(), 0.6f);
    EXPECT_EQ(engine.GetSystem<RenderSystem>(), nullptr);
}

}  // namespace
}  // namespace fl
