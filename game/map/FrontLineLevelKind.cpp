/*
 * Turns the level file's "frontLine" into data, then the data into objects on the map. Read fills
 * context.level.frontLine and keeps the value already there for a field it cannot take. Build
 * makes the line's marker with the centre marker below it, hands the configured line on through
 * context.setup and then builds the spots.
 */
#include "game/map/FrontLineLevelKind.h"

#include "game/content/LevelFields.h"
#include "game/content/LevelPieces.h"
#include "game/environments/UnitSpotLevelKind.h"
#include "game/map/PlayerFrontLine.h"

namespace fl {

void FrontLineLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    auto line = root.Child("frontLine", true);
    if (!line) return;
    line->AllowOnly({"center", "rotationY", "distanceBetweenSpots", "spots"});
    FrontLineData& f = context.level.frontLine;
    f.center = line->Vec3("center", f.center);
    f.rotationY = line->FloatInRange("rotationY", f.rotationY, -LevelFields::kMaxAngle,
                                     LevelFields::kMaxAngle, "degrees");
    f.distanceBetweenSpots = line->FloatInRange("distanceBetweenSpots", f.distanceBetweenSpots, 0.0f,
                                                LevelFields::kMaxSize, "a distance");
    // The spots are read against f itself, so its centre, rotation and spacing have to be filled
    // in first.
    line->ForEach("spots", [&](const JsonReader& s) { f.spots.push_back(UnitSpotLevelKind::Read(s, f)); });
}

void FrontLineLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    GameObject* line = LevelPieces::Marker("PlayerFrontLine", level.frontLine.center, context.map);
    line->transform().SetEulerAngles({0, level.frontLine.rotationY, 0});
    GameObject* centre = LevelPieces::Marker("UnitSpotsCenter", level.frontLine.center, line);
    PlayerFrontLine* frontLine = line->AddComponent<PlayerFrontLine>();
    frontLine->Configure(centre, level.frontLine.distanceBetweenSpots);
    // Set before the spots are built, as they receive this same context.
    context.setup.playerFrontLine = frontLine;
    for (const SpotData& s : level.frontLine.spots)
        UnitSpotLevelKind::Build(s, context);
}

}  // namespace fl
