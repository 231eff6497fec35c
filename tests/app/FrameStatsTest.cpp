/*
 * Feeds frame times whose mean, percentile and worst can be worked out by hand into a fresh
 * FrameStats and reads them back through its getters, Json and LiveText. The first test fills the
 * warm-up and then 100 frames; the second offers times that must be dropped and then a run too
 * short to have a warm-up.
 */
#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fl {
namespace {

TEST(FrameStats, FiguresLeaveOutTheWarmUpAndUseTheNearestRank) {
    FrameStats stats;
    EXPECT_EQ(stats.MeanMs(), 0.0) << "nothing measured";
    EXPECT_EQ(stats.Json()["frames"], 0);
    for (size_t i = 0; i < FrameStats::kWarmUpFrames; ++i)
        stats.Add(500.0, 1, 1);  // shader compiles and uploads: not the game's pace
    for (int i = 1; i <= 100; ++i)
        stats.Add(i, 10, 1000);  // 1 ms … 100 ms
    // The sum of 1 to 100 is 5050, so the mean is 50.5. A single 500 ms warm-up frame let through
    // would make the worst 500.
    EXPECT_DOUBLE_EQ(stats.MeanMs(), 50.5);
    EXPECT_DOUBLE_EQ(stats.PercentileMs(95.0), 95.0);
    EXPECT_DOUBLE_EQ(stats.WorstMs(), 100.0);
    const nlohmann::json j = stats.Json();
    EXPECT_EQ(j["frames"], 100);
    EXPECT_EQ(j["p95Ms"], 95.0);
    EXPECT_EQ(j["draws"], 10.0);
    EXPECT_EQ(j["vertices"], 1000.0);
    // The live line covers the last frames only.
    EXPECT_EQ(stats.LiveText(4).rfind("98.5 ms (p95 100.0, worst 100.0)", 0), 0u) << stats.LiveText(4);
}

TEST(FrameStats, NonsenseTimesAreNotCountedAndAShortRunKeepsItsFrames) {
    FrameStats stats;
    stats.Add(std::numeric_limits<double>::quiet_NaN(), 0, 0);
    stats.Add(-3.0, 0, 0);
    stats.Add(std::numeric_limits<double>::infinity(), 0, 0);
    EXPECT_EQ(stats.Count(), 0u);
    stats.Add(12.0, 3, 4);
    stats.Add(20.0, 3, 4);
    EXPECT_DOUBLE_EQ(stats.MeanMs(), 16.0) << "fewer frames than the warm-up: all of them count";
    // Nearest rank: 95% of 2 samples is 1.9, rounded up to the second, 20.
    EXPECT_DOUBLE_EQ(stats.PercentileMs(95.0), 20.0);
}

}  // namespace
}  // namespace fl
