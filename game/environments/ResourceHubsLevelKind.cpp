/*
 * Reads the level's "hubs" into HubData and later builds each one under the map or under its
 * stage. ReadHub does the checking for one entry: faults it can replace with a default are
 * reported and the hub is kept, while an unknown resource or a lack of usable objects rejects it.
 */
#include "game/environments/ResourceHubsLevelKind.h"

#include <cmath>

#include "game/content/EconomyTemplates.h"
#include "game/content/LevelFields.h"
#include "game/environments/ResourcesManager.h"
#include "game/map/MapStage.h"

namespace fl {

void ResourceHubsLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    root.ForEach("hubs", [&](const JsonReader& h) {
        if (auto hub = ReadHub(h, context.level, context.resources)) context.level.hubs.push_back(*hub);
    });
}

std::optional<HubData> ResourceHubsLevelKind::ReadHub(const JsonReader& h, const LevelData& level,
                                                      const std::set<std::string>& known) {
    h.AllowOnly({"resource", "kind", "objects", "cooldown", "stage"});
    HubData hub;
    hub.resource = h.String("resource", hub.resource);
    // An empty set of known names turns this check off, so any resource name passes.
    if (!known.empty() && !known.count(hub.resource)) {
        h.Problem("resource",
                  "unknown resource \"" + hub.resource + "\"; expected one of " + LevelFields::Names(known));
        return std::nullopt;
    }
    hub.kind = h.String("kind", hub.kind);
    if (hub.kind != "tree" && hub.kind != "rock") {
        h.Problem("kind", "expected \"tree\" or \"rock\", found \"" + hub.kind + "\"");
        hub.kind = "tree";
    }
    const float cooldown = h.Float("cooldown", hub.cooldown);
    // Anything outside 0 to 600, infinities and NaN included, is reported and leaves HubData's
    // default cooldown in place.
    if (std::isfinite(cooldown) && cooldown >= 0.0f && cooldown <= 600.0f) {
        hub.cooldown = cooldown;
    } else {
        h.Problem("cooldown", "expected seconds from 0 to 600, found " + LevelFields::Number(cooldown));
    }
    // The upper bound is the number of stages read so far: with three stages, 0 to 3 are valid.
    // Read before the stages, every hub would be limited to 0.
    hub.stage =
        h.IntInRange("stage", 0, 0, static_cast<int>(level.stages.size()), "a stage number (0: the base)");
    h.ForEach(
        "objects",
        [&](const JsonReader& o) {
            o.AllowOnly({"position"});
            auto p = LevelFields::ReadPoint(o, "position");
            if (p && LevelFields::CheckOnGround(o, "position", *p, level)) hub.objects.push_back(*p);
        },
        true);
    // Points that are unreadable or fail the ground check were skipped above, so a list with
    // entries can still end up empty here.
    if (hub.objects.empty()) {
        h.Problem("objects", "expected at least one harvestable object");
        return std::nullopt;
    }
    return hub;
}

// Hubs on the player's base stand below the map; one on a stage's land belongs to that stage.
void ResourceHubsLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    ResourcesManager* resources = ResourcesManager::Instance();
    for (const HubData& h : level.hubs) {
        // The map is the fallback parent, kept when no live stage carries the hub's number.
        GameObject* parent = context.map;
        for (const auto& s : context.setup.stages)
            if (MapStage* stage = s.Get(); stage && stage->StageNumber() == h.stage)
                parent = stage->gameObject();
        EconomyTemplates::MakeResourceHub(h, resources->GetResourceIdByName(h.resource), parent);
    }
}

}  // namespace fl
