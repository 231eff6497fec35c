#pragma once
#include "game/content/LevelData.h"

namespace fl::bench {

// The battle benchmarks' field: 60 × 120 with the front line at z 40 and a first stage deep enough for
// both armies; a second stage keeps the level from ending with the first.
inline LevelData MeleeField() {
    LevelData level;
    level.groundX = {-30, 30};
    level.groundZ = {0, 120};
    level.frontLine.center = {0, 0, 40};
    for (int s = 1; s <= 2; ++s) {
        StageData stage;
        stage.number = s;
        stage.line = {0, 0, s == 1 ? 45.0f : 100.0f};
        stage.depth = s == 1 ? 55.0f : 20.0f;
        level.stages.push_back(stage);
    }
    return level;
}

}  // namespace fl::bench
