#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>

#include "game/autoplay/AutoPlayStats.h"

namespace fl {

// One level played by the autoplayer in this process, headless at a fixed 1/60 s, as the frontline
// program's run would play it: for benchmarks and tests. The data folder should be empty (a fresh save)
// and is used only for the run; the engine and the managers are taken down again at the end.
class AutoPlayRun {
  public:
    struct Options {
        int level = 1;  // of the levels list, from 1
        uint64_t seed = 1;
        std::filesystem::path dataFolder;
        int maxFrames = 20 * 60 * 60;
        glm::ivec2 screen{540, 960};
    };
    struct Result {
        AutoPlayStats::Level level;  // the figures of the level played (empty scene when none started)
        int frames = 0;
    };
    // Stops at the frame the level is won, or after maxFrames.
    static Result Play(const Options& options);
};

}  // namespace fl
