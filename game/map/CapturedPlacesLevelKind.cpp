/*
 * Reads the places that squads can be sent to from the level file, then builds each from the
 * battle template. Read stores plain data only; Build sets the position, turn, standing point and
 * accepted kinds.
 */
#include "game/map/CapturedPlacesLevelKind.h"

#include "game/content/BattleTemplates.h"
#include "game/content/LevelFields.h"
#include "game/map/CapturedEnvironment.h"

namespace fl {

namespace {

// Sent units stand a little in front of the place (north, towards the enemy) unless the file says where.
constexpr float kStandAhead = 1.4f;

}  // namespace

void CapturedPlacesLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    LevelData& level = context.level;
    root.ForEach("capturedPlaces", [&](const JsonReader& c) {
        c.AllowOnly({"position", "rotationY", "unitsTypes", "standAt"});
        auto position = LevelFields::ReadPoint(c, "position");
        // A place without a readable position is skipped whole, since the ground check and the
        // default standing point both depend on it.
        if (!position) return;
        CapturedPlaceData place;
        place.position = *position;
        LevelFields::CheckOnGround(c, "position", place.position, level);
        place.rotationY =
            c.FloatInRange("rotationY", 0.0f, -LevelFields::kMaxAngle, LevelFields::kMaxAngle, "degrees");
        place.unitsTypes = LevelFields::ReadKindList(c, "unitsTypes", false, DefaultSpotUnitsTypes(),
                                                     "the place takes every fighter");
        // The default offset runs along world z and ignores rotationY: a place at (2, 0, 10) gets
        // (2, 0, 11.4).
        place.standAt = c.Vec3("standAt", place.position + glm::vec3(0.0f, 0.0f, kStandAhead));
        LevelFields::CheckOnGround(c, "standAt", place.standAt, level);
        level.capturedPlaces.push_back(place);
    });
}

void CapturedPlacesLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    for (const CapturedPlaceData& data : level.capturedPlaces) {
        CapturedEnvironment* place = BattleTemplates::MakeCapturedPlace(context.map);
        place->transform().SetPosition(data.position);
        place->transform().SetEulerAngles({0.0f, data.rotationY, 0.0f});
        GameObject* snapping = place->SnappingPoint().Get();
        // Set after the place has moved and turned, so a snapping point parented to it still ends
        // up exactly at standAt.
        if (snapping) snapping->transform().SetPosition(data.standAt);
        // Configure overwrites all three settings, so the template's own snapping point and
        // highlight are passed back in to keep them.
        place->Configure(snapping, place->HoverObject(), data.unitsTypes);
    }
}

}  // namespace fl
