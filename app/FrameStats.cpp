/*
 * Keeps one record per frame and works out every figure from that list on request. Counted picks
 * the frames a figure may use, and the mean, percentile, worst, JSON and live line all go through
 * it, so they agree on which frames are skipped. Nothing is cached, so each call copies the frames
 * it needs.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fl {

namespace {

// Sums in double, so that a long run of float values does not lose precision.
double Mean(const std::vector<float>& v) {
    if (v.empty()) return 0.0;
    double sum = 0.0;
    for (float x : v)
        sum += x;
    return sum / static_cast<double>(v.size());
}

// Nearest rank: the smallest value with at least `percent` of the values at or below it.
double Percentile(std::vector<float> v, double percent) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    // For 50 values and 95 percent the rank is ceil(47.5) = 48, which is index 47. A rank of 0,
    // from 0 percent, takes the smallest value.
    const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(v.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return v[std::min(index, v.size() - 1)];
}

double Round2(double x) {
    return std::round(x * 100.0) / 100.0;
}

}  // namespace

void FrameStats::Add(double milliseconds, size_t draws, size_t vertices) {
    // A time that is NaN, infinite or negative is dropped here, since one such value would spoil
    // the mean and the sorting.
    if (!std::isfinite(milliseconds) || milliseconds < 0.0) return;
    ms_.push_back(
        {static_cast<float>(milliseconds), static_cast<float>(draws), static_cast<float>(vertices)});
}

std::vector<FrameStats::Frame> FrameStats::Counted(size_t lastFrames) const {
    size_t from = ms_.size() > kWarmUpFrames ? kWarmUpFrames : 0;
    // With 100 frames and lastFrames 60, from moves from 10 to 40; with 30 frames it stays at 10
    // and 20 are returned.
    if (lastFrames > 0 && ms_.size() - from > lastFrames) from = ms_.size() - lastFrames;
    return {ms_.begin() + static_cast<std::ptrdiff_t>(from), ms_.end()};
}

double FrameStats::MeanMs() const {
    std::vector<float> v;
    for (const Frame& f : Counted(0))
        v.push_back(f.ms);
    return Mean(v);
}

double FrameStats::PercentileMs(double percent) const {
    std::vector<float> v;
    for (const Frame& f : Counted(0))
        v.push_back(f.ms);
    return Percentile(std::move(v), percent);
}

double FrameStats::WorstMs() const {
    double worst = 0.0;
    for (const Frame& f : Counted(0))
        worst = std::max(worst, static_cast<double>(f.ms));
    return worst;
}

nlohmann::json FrameStats::Json() const {
    const std::vector<Frame> frames = Counted(0);
    std::vector<float> draws, vertices;
    for (const Frame& f : frames) {
        draws.push_back(f.draws);
        vertices.push_back(f.vertices);
    }
    return {{"frames", frames.size()},
            {"meanMs", Round2(MeanMs())},
            {"p95Ms", Round2(PercentileMs(95.0))},
            {"worstMs", Round2(WorstMs())},
            {"draws", std::round(Mean(draws))},
            {"vertices", std::round(Mean(vertices))}};
}

std::string FrameStats::LiveText(size_t frames) const {
    const std::vector<Frame> recent = Counted(frames);
    if (recent.empty()) return "measuring…";
    std::vector<float> ms;
    double worst = 0.0;
    for (const Frame& f : recent) {
        ms.push_back(f.ms);
        worst = std::max(worst, static_cast<double>(f.ms));
    }
    char line[160];
    // Times cover all the recent frames, but draws and vertices are those of the newest frame
    // alone.
    std::snprintf(line, sizeof line, "%.1f ms (p95 %.1f, worst %.1f)  %.0f draws  %.0fk vertices", Mean(ms),
                  Percentile(ms, 95.0), worst, recent.back().draws, recent.back().vertices / 1000.0);
    return line;
}

}  // namespace fl
