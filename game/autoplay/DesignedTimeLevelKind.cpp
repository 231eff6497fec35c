/*
 * Reads the level's designed time in seconds, with limits of 10 and 36000 and the value already
 * held as the default, and builds nothing from it.
 */
#include "game/autoplay/DesignedTimeLevelKind.h"

namespace fl {

void DesignedTimeLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    context.level.designedTime =
        root.FloatInRange("designedTime", context.level.designedTime, 10.0f, 36000.0f, "seconds");
}

void DesignedTimeLevelKind::Build(const LevelData&, LevelBuildContext&) {}

}  // namespace fl
