/*
 * Turns the "regions" list of a level's JSON into checked level data, and later into objects on
 * the map. Reading accepts a region once its id and area hold up; a failed check there leaves that
 * one region out. A hub that fails its checks is dropped by itself and its region stays. Building
 * runs over the accepted regions and leaves the making to the region templates.
 */
#include "game/map/RegionsLevelKind.h"

#include "game/content/LevelFields.h"
#include "game/content/RegionTemplates.h"
#include "game/environments/ResourceHubsLevelKind.h"

namespace fl {

namespace {
constexpr int kMaxRegionId = 1000000;
}  // namespace

void RegionsLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    LevelData& level = context.level;
    const std::set<std::string>& known = context.resources;
    root.ForEach("regions", [&](const JsonReader& r) {
        r.AllowOnly({"id", "area", "price", "openByDefault", "hubs"});
        RegionData region;
        // The default follows the regions accepted so far: after two of them, an entry without an
        // id gets 3. It goes through the same duplicate check as a written id.
        region.id =
            r.IntInRange("id", static_cast<int>(level.regions.size()) + 1, 1, kMaxRegionId, "a region id");
        // The save keeps bought regions by id: two regions with one id would open together.
        for (const RegionData& other : level.regions)
            if (other.id == region.id) {
                r.Problem("id", "region id " + std::to_string(region.id) + " is used twice");
                return;
            }
        auto area = r.Child("area", true);
        if (!area) return;
        area->AllowOnly({"x", "z"});
        region.areaX = area->Vec2("x", region.areaX, true);
        region.areaZ = area->Vec2("z", region.areaZ, true);
        // The vector holds west in x and east in y, so [4, 4] is refused like [5, 4].
        if (!(region.areaX.x < region.areaX.y)) {
            area->Problem("x", "expected [west, east] with west < east");
            return;
        }
        if (!(region.areaZ.x < region.areaZ.y)) {
            area->Problem("z", "expected [south, north] with south < north");
            return;
        }
        // Two opposite corners carry all four edges of the rectangle.
        if (!LevelFields::CheckOnGround(*area, "x", {region.areaX.x, 0, region.areaZ.x}, level) ||
            !LevelFields::CheckOnGround(*area, "z", {region.areaX.y, 0, region.areaZ.y}, level))
            return;
        region.price = LevelFields::ReadRewards(r, "price", known);
        region.openByDefault = r.Bool("openByDefault", region.openByDefault);
        r.ForEach("hubs", [&](const JsonReader& h) {
            auto hub = ResourceHubsLevelKind::ReadHub(h, level, known);
            if (!hub) return;
            if (hub->stage != 0) {
                // It opens with its region: a stage's grey land would be a second lock on it.
                h.Problem("stage", "expected no stage: a region's hub opens with the region");
                hub->stage = 0;
            }
            // The borders count as inside; the object's position is tested, not its extent.
            for (const glm::vec3& p : hub->objects)
                if (p.x < region.areaX.x || p.x > region.areaX.y || p.z < region.areaZ.x ||
                    p.z > region.areaZ.y) {
                    h.Problem("objects", "expected every object inside the region's area, found [" +
                                             LevelFields::Number(p.x) + ", " + LevelFields::Number(p.z) +
                                             "]");
                    return;
                }
            region.hubs.push_back(*hub);
        });
        level.regions.push_back(region);
    });
}

void RegionsLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    for (const RegionData& r : level.regions)
        RegionTemplates::MakeRegion(r, context.map);
}

}  // namespace fl
