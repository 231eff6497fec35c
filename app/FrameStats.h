#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fl {

// Frame times of a windowed run, with what each frame drew: summed up for the run report and, over the
// last frames, for the live overlay. The first frames (shaders compiled, meshes uploaded) are left out.
class FrameStats {
  public:
    static constexpr size_t kWarmUpFrames = 10;

    void Add(double milliseconds, size_t draws, size_t vertices);
    size_t Count() const { return ms_.size(); }
    // Over the frames after the warm-up (all of them when there are no more); 0 when there are none.
    double MeanMs() const;
    double PercentileMs(double percent) const;
    double WorstMs() const;
    // {frames, meanMs, p95Ms, worstMs, draws, vertices}; draws and vertices are means per frame.
    nlohmann::json Json() const;
    // One line for the overlay from the last `frames` frames: "16.2 ms (p95 18.0, worst 21.3)  4100 draws
    // 160k vertices".
    std::string LiveText(size_t frames) const;

    struct Frame {
        float ms;
        float draws;
        float vertices;
    };

  private:
    // The frames after the warm-up, or only the last `lastFrames` of them (0: all).
    std::vector<Frame> Counted(size_t lastFrames) const;

    std::vector<Frame> ms_;
};

}  // namespace fl
