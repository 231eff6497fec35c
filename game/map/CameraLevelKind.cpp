/*
 * Reads the two camera points of a level and later sets a marker at each, passing both markers on
 * through the level setup.
 */
#include "game/map/CameraLevelKind.h"

#include "game/content/LevelPieces.h"

namespace fl {

void CameraLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    auto camera = root.Child("camera", true);
    if (!camera) return;
    camera->AllowOnly({"playerBase", "finish"});
    // The value already in the level data serves as the fallback, so a point that cannot be read
    // leaves it in place.
    context.level.playerBaseCamera = camera->Vec3("playerBase", context.level.playerBaseCamera, true);
    context.level.finishCamera = camera->Vec3("finish", context.level.finishCamera, true);
}

void CameraLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    context.setup.playerBaseCameraPosition =
        LevelPieces::Marker("PlayerBaseCameraPosition", level.playerBaseCamera, context.map);
    context.setup.finishCameraPosition =
        LevelPieces::Marker("FinishCameraPosition", level.finishCamera, context.map);
}

}  // namespace fl
