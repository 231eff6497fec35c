#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"

namespace fl::test {

// A headless engine with tweens, navigation, a main camera looking north over the base and the play
// managers, saving into `dataFolder`: what a level built in code needs to be played.
class PlayWorld {
  public:
    static std::unique_ptr<Engine> Start(const std::filesystem::path& dataFolder, uint64_t seed);
};

}  // namespace fl::test
