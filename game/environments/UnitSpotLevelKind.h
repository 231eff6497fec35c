#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// One of the front line's "spots": the kinds it takes, its starting units, its capacity table and the
// sale of its production. Read and built for the front line, which holds the list.
class UnitSpotLevelKind {
  public:
    static constexpr int kMaxSpotBuildings = 8;
    static constexpr int kMaxSpotPlaces = 12;  // the largest layout a spot has

    static SpotData Read(const JsonReader& spot, const FrontLineData& line);
    static void Build(const SpotData& spot, LevelBuildContext& context);
};

}  // namespace fl
